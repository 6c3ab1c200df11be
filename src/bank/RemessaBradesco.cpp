/*
 * Builds Bradesco's salary-credit file from a Remessa. DoConvenio fills in the agreement's values
 * and RazoesBradesco the ledger codes, and the caller adds the dates and the employees. Escreve
 * then fills the three layouts in order, header, details and trailer, gathering problems as it
 * goes and refusing only at the end. Recusa and Grava both run that same Escreve, one as a
 * rehearsal and the other onto a path, so a rule added there holds for both.
 */
#include "bank/RemessaBradesco.h"

#include <QDir>

#include "app/nucleo/uGlobalRotinas.h"
#include "app/nucleo/uIniWindows.h"
#include "bank/CamposRemessa.h"
#include "bank/Convenio.h"
#include "bank/ProblemasRemessa.h"
#include "bank/SelecaoRemessa.h"

namespace bradesco {

using namespace arquivos;
using namespace campos_remessa;

namespace {

// The bank whose letters the check digits may be.
QString bancoDoArquivo() {
  return QStringLiteral("237");
}

// Positions count from 1 and the fields of each layout leave no gap: the last starts at 195 and
// takes 6, ending at 200. Widening one field means moving those after it.
constexpr int kTamanho = 200;

const QString kRazaoEmpresa = QStringLiteral("razão da conta da empresa");
const QString kRazaoServidor = QStringLiteral("razão da conta do servidor");

const QString kSecao = QStringLiteral("bancos");
const QString kChaveRazao = QStringLiteral("bradesco_razao_");

// The header's sequence number is fixed at 1, which is why Escreve numbers the details from 2. The
// account's check digit is a text field because it may be a letter.
Layout montaHeader() {
  return Layout(QStringLiteral("Bradesco header"), kTamanho,
                {fixoNumero(1, 1, QStringLiteral("0")),
                 fixoNumero(2, 1, QStringLiteral("1")),
                 fixoTexto(3, 7, QStringLiteral("REMESSA")),
                 fixoNumero(10, 2, QStringLiteral("03")),
                 fixoTexto(12, 15, QStringLiteral("CREDITO C/C")),
                 numero(kAgencia, 27, 5).de(Natureza::Agencia),
                 numero(kRazaoEmpresa, 32, 5),
                 numero(kConta, 37, 7).de(Natureza::Conta),
                 texto(kContaDv, 44, 1, Excesso::Recusa).digitoDo(bancoDoArquivo()),
                 fixoTexto(45, 2),
                 numero(kConvenio, 47, 5).de(Natureza::Convenio),
                 texto(kEmpresa, 52, 25).de(Natureza::Nome),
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

// A name longer than 38 characters is cut, but a check digit longer than one character is refused,
// as a shortened one would point to another account.
Layout montaDetalhe() {
  return Layout(
      QStringLiteral("Bradesco detalhe"), kTamanho,
      {fixoNumero(1, 1, QStringLiteral("1")), fixoTexto(2, 61),
       numero(kAgenciaServidor, 63, 5).de(Natureza::Agencia), numero(kRazaoServidor, 68, 5),
       numero(kContaServidor, 73, 7).de(Natureza::Conta),
       texto(kContaDvServidor, 80, 1, Excesso::Recusa).digitoDo(bancoDoArquivo()), fixoTexto(81, 2),
       texto(kNome, 83, 38, Excesso::Corta).de(Natureza::Nome),
       numero(kMatricula, 121, 6).de(Natureza::Matricula), valor(kLiquido, 127, 13),
       fixoNumero(140, 3, QStringLiteral("298")), fixoTexto(143, 52), numero(kSequencia, 195, 6)});
}

// The total has the same 13 positions as a single net pay, so the sum can outgrow its field even
// when every detail fits.
Layout montaTrailer() {
  return Layout(QStringLiteral("Bradesco trailer"), kTamanho,
                {fixoNumero(1, 1, QStringLiteral("9")), valor(kTotal, 2, 13), fixoTexto(15, 180),
                 numero(kSequencia, 195, 6)});
}

QString coluna(const bd::Linha& l, const char* nome) {
  return l[nome].texto();
}

// A ledger code of the installation in `registro`, whose owner is the installation's section
// while it is given: one the installation does not give, or that does not fit, is its fault.
void poeRazao(ArquivoRegistros& arquivo, Registro& registro, const QString& campo,
              const QString& codigo, const QString& chave) {
  // The record keeps this owner until another is named, so callers set the ledger code first and
  // then name the owner of the remaining values.
  const Dono secao = remessa::DonoSecaoBancos();
  // A blank code is noted under its full key, such as bradesco_razao_empresa, so the message tells
  // which entry of clientes.ini to fill in.
  if (codigo.trimmed().isEmpty())
    arquivo.problemas().anota(secao, NaoInformado(kChaveRazao + chave));
  registro.dono(secao).numero(campo, codigo);
  arquivo.problemas().junta(registro.problemas());
}

}  // namespace

// An employee listed with a blank code gets that blank, not the default, and poeRazao then notes
// it as not informed.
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
    // What follows the prefix tells whose code it is: bradesco_razao_123 gives "123". Employee ids
    // are later matched exactly, so "0123" would not find it.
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

// The row comes as a lookup function, called once per column. The dates, the selection, the ledger
// codes and the employees left out stay empty for the caller to set.
Remessa DoConvenio(const std::function<QString(const QString&)>& convenio) {
  const auto col = [&convenio](const char* c) { return convenio(QString::fromLatin1(c)); };
  Remessa r;
  r.agencia = col("AGENCIA");
  r.conta = col("CONTACORRENTE");
  r.contaDigito = col("CONTACORRENTE_DIGITO");
  r.codigoEmpresa = col("EMPRESA_NUMEROCONVENIO");
  r.empresa = col("EMPRESA");
  r.codigoConvenio = col("COD_CONVENIO");
  return r;
}

// The parts are joined as given, so the caller pads them: "05", "03" and "12" make FP050312.REM.
QString NomeArquivo(const QString& dia, const QString& mes, const QString& nsa) {
  return QStringLiteral("FP") + dia + mes + nsa + QStringLiteral(".REM");
}

QString NomeArquivoGrupo(const QString& pasta, const QString& dia, const QString& mes, int numero,
                         bool comNome, const QString& codigo, const QString& nome) {
  // Number 7 on 05/03 gives FP0503000007; a number of more than six digits is kept whole.
  QString base = QStringLiteral("FP") + dia + mes + QString::number(numero).rightJustified(6, u'0');
  if (comNome) {
    // Only the code and name are cleaned, since the folder's separators must survive.
    base += NomeDeArquivo(QStringLiteral("__") + codigo.trimmed() + QStringLiteral(" - ") +
                          nome.trimmed());
  }
  return QDir(pasta).filePath(base + QStringLiteral(".REM"));
}

const Layout& Header() {
  // Built on first use and kept for the whole run, so the references returned here and the
  // pointers in the layout catalogue stay valid.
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
  return remessa::Ensaia([&r](ArquivoRegistros& a) { Escreve(a, r); });
}

void Escreve(ArquivoRegistros& arquivo, const Remessa& r) {
  const Dono convenio = remessa::DonoConvenio(r.codigoConvenio);
  arquivo.problemas().junta(remessa::ForaDoArquivo(r.fora));
  Registro h(Header(), convenio);
  poeRazao(arquivo, h, kRazaoEmpresa, r.razoes.empresa, QStringLiteral("empresa"));
  h.dono(convenio)
      .texto(kAgencia, r.agencia)
      .texto(kConta, r.conta)
      .texto(kContaDv, r.contaDigito)
      .texto(kConvenio, r.codigoEmpresa)
      .texto(kEmpresa, r.empresa)
      .data(kGeracao, r.geracao)
      .data(kPagamento, r.pagamento);
  arquivo.escrever(h);

  // One record serves all the employees, so each turn of the loop sets its owner and every
  // variable field again.
  Registro d(Detalhe(), {});
  // With three employees the details take 2, 3 and 4 and the trailer 5; with none the trailer
  // takes 2 and the total is zero.
  qint64 sequencia = 2;
  Dinheiro total;
  for (const bd::Linha& s : r.selecao) {
    const QString id = coluna(s, "COD_FUNCIONARIO");
    const Dinheiro liquido = s["LIQUIDO"].dinheiro();
    total += liquido;
    // The employee's ledger code is the installation's: the default one, or his own.
    const bool proprio = r.razoes.porServidor.contains(id.trimmed());
    // The key passed on is the one the code came from, so a missing code is reported against the
    // employee's own entry or the default one.
    poeRazao(arquivo, d, kRazaoServidor, r.razoes.deServidor(id),
             proprio ? id.trimmed() : QStringLiteral("servidores"));
    // From here on a refused value is the employee's fault, no longer the installation's.
    d.dono(Dono::Servidor(id, coluna(s, "NOME")))
        .texto(kAgenciaServidor, coluna(s, "BANCO_AGENCIA"))
        .texto(kContaServidor, coluna(s, "BANCO_CONTA"))
        .texto(kContaDvServidor, coluna(s, "BANCO_CONTA_DIGITO"))
        .texto(kNome, coluna(s, "NOME"))
        .texto(kMatricula, id)
        .valor(kLiquido, liquido, kDoLiquido)
        .numero(kSequencia, sequencia++);
    arquivo.escrever(d);
  }
  Registro t(Trailer(), {});
  t.valor(kTotal, total, kDaSoma).numero(kSequencia, sequencia);
  arquivo.escrever(t);
  // Checked only after the trailer, so one refusal covers the header, every employee and the
  // total.
  remessa::RecusaSeHouver(arquivo);
}

ResultadoArquivo Grava(const QString& caminho, const Remessa& r) {
  return gravaArquivo(caminho, [&r](ArquivoRegistros& a) { Escreve(a, r); });
}

}  // namespace bradesco
