#include "bank/RemessaBradesco.h"

#include <QDir>

#include "app/nucleo/uGlobalRotinas.h"
#include "app/nucleo/uIniWindows.h"
#include "bank/CamposRemessa.h"
#include "bank/ConfereServidores.h"

namespace bradesco {

using namespace arquivos;
using namespace campos_remessa;

namespace {

constexpr int kTamanho = 200;

const QString kRazaoEmpresa = QStringLiteral("Razão da conta da empresa");
const QString kCodigoEmpresa = QStringLiteral("Código da empresa");
const QString kRazaoServidor = QStringLiteral("Razão da conta do servidor");

const QString kSecao = QStringLiteral("bancos");
const QString kChaveRazao = QStringLiteral("bradesco_razao_");

Layout montaHeader() {
  return Layout(QStringLiteral("Bradesco header"), kTamanho,
                {fixoNumero(1, 1, QStringLiteral("0")),
                 fixoNumero(2, 1, QStringLiteral("1")),
                 fixoTexto(3, 7, QStringLiteral("REMESSA")),
                 fixoNumero(10, 2, QStringLiteral("03")),
                 fixoTexto(12, 15, QStringLiteral("CREDITO C/C")),
                 numero(kAgencia, 27, 5),
                 numero(kRazaoEmpresa, 32, 5),
                 numero(kConta, 37, 7, Excesso::Exato),
                 texto(kContaDv, 44, 1, Excesso::Recusa),
                 fixoTexto(45, 2),
                 texto(kCodigoEmpresa, 47, 5, Excesso::Exato),
                 texto(kEmpresa, 52, 25),
                 fixoNumero(77, 3, QStringLiteral("237")),
                 fixoTexto(80, 15, QStringLiteral("BRADESCO")),
                 data(kGeracao, 95, 8, QStringLiteral("ddMMyyyy")),
                 fixoNumero(103, 5, QStringLiteral("01600")),
                 fixoTexto(108, 3, QStringLiteral("BPI")),
                 data(kPagamento, 111, 8, QStringLiteral("ddMMyyyy")),
                 fixoTexto(119, 1),
                 fixoTexto(120, 1, QStringLiteral("N")),
                 fixoTexto(121, 74),
                 fixoNumero(195, 6, QStringLiteral("1"))});
}

Layout montaDetalhe() {
  return Layout(
      QStringLiteral("Bradesco detalhe"), kTamanho,
      {fixoNumero(1, 1, QStringLiteral("1")), fixoTexto(2, 61), numero(kAgenciaServidor, 63, 5),
       numero(kRazaoServidor, 68, 5), numero(kContaServidor, 73, 7, Excesso::Exato),
       texto(kContaDvServidor, 80, 1, Excesso::Recusa), fixoTexto(81, 2),
       texto(kNome, 83, 38, Excesso::Corta), numero(kMatricula, 121, 6), valor(kLiquido, 127, 13),
       fixoNumero(140, 3, QStringLiteral("298")), fixoTexto(143, 52), numero(kSequencia, 195, 6)});
}

Layout montaTrailer() {
  return Layout(QStringLiteral("Bradesco trailer"), kTamanho,
                {fixoNumero(1, 1, QStringLiteral("9")), valor(kTotal, 2, 13), fixoTexto(15, 180),
                 numero(kSequencia, 195, 6)});
}

// The refusal of a ledger code the installation does not give; empty when it does.
QString faltaRazao(const QString& codigo, const QString& chave) {
  if (!codigo.trimmed().isEmpty()) return {};
  return QStringLiteral(
             "Atenção, informe a razão da conta Bradesco (%1) na seção [bancos] de clientes.ini!")
      .arg(kChaveRazao + chave);
}

QString razaoConfigurada(const QString& codigo, const QString& chave) {
  if (const QString m = faltaRazao(codigo, chave); !m.isEmpty()) throw ErroArquivo(m);
  return codigo.trimmed();
}

QString coluna(const bd::Linha& l, const char* nome) {
  return l[nome].texto();
}

// What of an employee's row the file cannot carry as stored.
QStringList problemasServidor(const bd::Linha& s) {
  return remessa::ProblemasFavorecido(s, {.agencia = 5, .conta = 7, .matricula = 6});
}

}  // namespace

QString Razoes::deServidor(const QString& idServidor) const {
  const auto i = porServidor.constFind(idServidor.trimmed());
  return i == porServidor.cend() ? servidores : *i;
}

Razoes RazoesBradesco(const QString& pasta) {
  IniWindows ini;
  ini.carregar(QDir(pasta).filePath(QStringLiteral("clientes.ini")));
  Razoes r;
  for (const QString& chave : ini.chaves(kSecao)) {
    if (!chave.startsWith(kChaveRazao, Qt::CaseInsensitive)) continue;
    const QString quem = chave.mid(kChaveRazao.size());
    const QString valor = ini.lerTexto(kSecao, chave).trimmed();
    if (quem.compare(u"empresa", Qt::CaseInsensitive) == 0)
      r.empresa = valor;
    else if (quem.compare(u"servidores", Qt::CaseInsensitive) == 0)
      r.servidores = valor;
    else
      r.porServidor.insert(quem.trimmed(), valor);
  }
  return r;
}

Remessa DoConvenio(const std::function<QString(const QString&)>& convenio) {
  const auto col = [&convenio](const char* c) { return convenio(QString::fromLatin1(c)); };
  Remessa r;
  r.agencia = col("AGENCIA").trimmed();
  r.conta = DigitosPreenchidos(col("CONTACORRENTE"), 12).mid(5, 7);
  r.contaDigito = col("CONTACORRENTE_DIGITO").trimmed();
  const QString numero = col("EMPRESA_NUMEROCONVENIO").trimmed();
  r.codigoEmpresa = numero.mid(1, 5);
  r.empresa = col("EMPRESA");
  // What the characters taken would leave behind: a digit other than a zero in front would
  // debit another account or name another company.
  const QString codigo = col("COD_CONVENIO");
  if (const QString m =
          remessa::ProblemaDigitos(QStringLiteral("Conta Corrente"), col("CONTACORRENTE"), 7);
      !m.isEmpty())
    r.recusaConvenio = remessa::RecusaDoConvenio(m, codigo);
  else if (numero.size() == 6 && numero[0] != u'0')
    r.recusaConvenio = remessa::RecusaDoConvenio(
        QStringLiteral("Nº Convênio \"%1\" não cabe nas 5 posições do código da empresa")
            .arg(numero),
        codigo);
  return r;
}

QString NomeArquivo(const QString& dia, const QString& mes, const QString& nsa) {
  return QStringLiteral("FP") + dia + mes + nsa + QStringLiteral(".REM");
}

QString NomeArquivoGrupo(const QString& pasta, const QString& dia, const QString& mes, int numero,
                         bool comNome, const QString& codigo, const QString& nome) {
  QString base = QStringLiteral("FP") + dia + mes + QString::number(numero).rightJustified(6, u'0');
  if (comNome) {
    base += NomeDeArquivo(QStringLiteral("__") + codigo.trimmed() + QStringLiteral(" - ") +
                          nome.trimmed());
  }
  return QDir(pasta).filePath(base + QStringLiteral(".REM"));
}

const Layout& Header() {
  static const Layout l = montaHeader();
  return l;
}
const Layout& Detalhe() {
  static const Layout l = montaDetalhe();
  return l;
}
const Layout& Trailer() {
  static const Layout l = montaTrailer();
  return l;
}

QString Recusa(const Remessa& r) {
  if (r.codigoEmpresa.size() != 5) return MensagemConvenio();
  if (!r.recusaConvenio.isEmpty()) return r.recusaConvenio;
  if (const QString m = faltaRazao(r.razoes.empresa, QStringLiteral("empresa")); !m.isEmpty())
    return m;
  for (const bd::Linha& s : r.selecao)
    if (const QString m = faltaRazao(r.razoes.deServidor(coluna(s, "COD_FUNCIONARIO")),
                                     QStringLiteral("servidores"));
        !m.isEmpty())
      return m;
  return remessa::RecusaServidores(r.selecao, QStringLiteral("COD_FUNCIONARIO"),
                                   QStringLiteral("NOME"), problemasServidor);
}

void Escreve(ArquivoRegistros& arquivo, const Remessa& r) {
  if (const QString m = Recusa(r); !m.isEmpty()) throw ErroArquivo(m);
  Registro h(Header(), {});
  h.numero(kAgencia, DigitosPreenchidos(r.agencia, 5))
      .numero(kRazaoEmpresa, razaoConfigurada(r.razoes.empresa, QStringLiteral("empresa")))
      .numero(kConta, r.conta)
      .texto(kContaDv, remessa::DigitoOuZero(r.contaDigito))
      .texto(kCodigoEmpresa, r.codigoEmpresa)
      .texto(kEmpresa, r.empresa)
      .data(kGeracao, r.geracao)
      .data(kPagamento, r.pagamento);
  arquivo.escrever(h);

  Registro d(Detalhe(), {});
  qint64 sequencia = 2;
  Dinheiro total;
  QStringList recusados;
  for (const bd::Linha& s : r.selecao) {
    const QString id = coluna(s, "COD_FUNCIONARIO").trimmed();
    const Dinheiro liquido = s["LIQUIDO"].dinheiro();
    total += liquido;
    // A ledger code missing from the installation is the same for everyone: not one of
    // theirs.
    const QString razao = razaoConfigurada(r.razoes.deServidor(id), QStringLiteral("servidores"));
    try {
      d.numero(kAgenciaServidor, DigitosPreenchidos(coluna(s, "BANCO_AGENCIA"), 5))
          .numero(kRazaoServidor, razao)
          .numero(kContaServidor, DigitosPreenchidos(coluna(s, "BANCO_CONTA"), 12).mid(5, 7))
          .texto(kContaDvServidor, remessa::DigitoOuZero(coluna(s, "BANCO_CONTA_DIGITO")))
          .texto(kNome, coluna(s, "NOME"))
          .numero(kMatricula, DigitosPreenchidos(id, 8).mid(2, 6))
          .valor(kLiquido, liquido)
          .numero(kSequencia, sequencia++);
      arquivo.escrever(d);
    } catch (const ErroArquivo& e) {
      // Whose record it is, for the clerk to correct; the others are still looked at.
      recusados << remessa::NoServidor(id, coluna(s, "NOME"), e.texto());
    }
  }
  if (!recusados.isEmpty()) throw ErroArquivo(recusados.join(u'\n'));
  Registro t(Trailer(), {});
  t.valor(kTotal, total).numero(kSequencia, sequencia);
  arquivo.escrever(t);
}

ResultadoArquivo Grava(const QString& caminho, const Remessa& r) {
  return gravaArquivo(caminho, [&r](ArquivoRegistros& a) { Escreve(a, r); });
}

}  // namespace bradesco
