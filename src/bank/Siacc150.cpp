#include "bank/Siacc150.h"

#include "bank/CamposRemessa.h"
#include "bank/ConfereServidores.h"

namespace siacc150 {

using namespace arquivos;
using namespace campos_remessa;

namespace {

constexpr int kTamanho = 150;

const QString kNomeCompleto = QStringLiteral("Nome do servidor (uso da empresa)");
const QString kSequenciaFinal = QStringLiteral("Número do registro (final)");
const QString kQuantidade = QStringLiteral("Quantidade de registros");

Layout montaHeader() {
  return Layout(QStringLiteral("SIACC 150 registro A"), kTamanho,
                {fixoTexto(1, 1, QStringLiteral("A")),
                 fixoNumero(2, 1, QStringLiteral("1")),
                 numero(kConvenio, 3, 6),
                 numero(kTipoCompromisso, 9, 2),
                 numero(kCodigoCompromisso, 11, 4),
                 fixoTexto(15, 8),
                 texto(kEmpresa, 23, 20),
                 fixoNumero(43, 3, QStringLiteral("104")),
                 fixoTexto(46, 20, QStringLiteral("CAIXA ECONOM FEDERAL")),
                 data(kGeracao, 66, 8, QStringLiteral("yyyyMMdd")),
                 numero(kNsa, 74, 6),
                 fixoNumero(80, 2, QStringLiteral("05")),
                 fixoTexto(82, 17, QStringLiteral("FOLHA PAGAMENTO")),
                 numero(kAgencia, 99, 4, Excesso::Exato),
                 numero(kConta, 103, 12),
                 texto(kContaDv, 115, 1, Excesso::Recusa),
                 fixoTexto(116, 1, QStringLiteral("P")),
                 fixoTexto(117, 1, QStringLiteral("P")),
                 fixoTexto(118, 26),
                 fixoNumero(144, 6, QStringLiteral("0")),
                 fixoTexto(150, 1)});
}

Layout montaDetalhe() {
  return Layout(QStringLiteral("SIACC 150 registro E"), kTamanho,
                {fixoTexto(1, 1, QStringLiteral("E")), texto(kNome, 2, 25, Excesso::Corta),
                 numero(kAgenciaServidor, 27, 4, Excesso::Exato), fixoNumero(31, 1),
                 numero(kContaServidor, 32, 12, Excesso::Exato),
                 texto(kContaDvServidor, 44, 1, Excesso::Recusa),
                 data(kPagamento, 45, 8, QStringLiteral("yyyyMMdd")), valor(kLiquido, 53, 15),
                 fixoNumero(68, 2, QStringLiteral("03")), numero(kMatricula, 70, 7, Excesso::Exato),
                 texto(kNomeCompleto, 77, 33, Excesso::Corta),
                 fixoTexto(110, 20, QStringLiteral("PRESTACAO DE SERVICO")),
                 numero(kSequencia, 130, 6), fixoTexto(136, 8), numero(kSequenciaFinal, 144, 6),
                 fixoNumero(150, 1, QStringLiteral("0"))});
}

Layout montaTrailer() {
  return Layout(
      QStringLiteral("SIACC 150 registro Z"), kTamanho,
      {fixoTexto(1, 1, QStringLiteral("Z")), numero(kQuantidade, 2, 6), valor(kTotal, 8, 17),
       fixoTexto(25, 119), numero(kSequencia, 144, 6), fixoTexto(150, 1)});
}

// The last `n` characters of a number zero-filled to at least `n`.
QString ultimos(const QString& v, int n) {
  return DigitosPreenchidos(v, n).right(n);
}

QString coluna(const bd::Linha& l, const char* nome) {
  return l[nome].texto();
}

}  // namespace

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

namespace {

// What of an employee's row the file cannot carry as stored.
QStringList problemasServidor(const bd::Linha& s) {
  return remessa::ProblemasFavorecido(s, {.agencia = 4, .conta = 12, .matricula = 7});
}

}  // namespace

QString Recusa(const Remessa& r) {
  const auto col = [&r](const char* c) { return r.convenio(QString::fromLatin1(c)).trimmed(); };
  const QString codigo = col("COD_CONVENIO");
  if (const QString m = remessa::RecusaCnpjConvenio(col("EMPRESA_CNPJ"), codigo); !m.isEmpty())
    return m;
  if (col("EMPRESA_NUMEROCONVENIO").size() < 6) return MensagemConvenio();
  // The header keeps the agreement's agency in four positions.
  if (const QString m = remessa::ProblemaDigitos(QStringLiteral("agência"), col("AGENCIA"), 4);
      !m.isEmpty())
    return remessa::RecusaDoConvenio(m, codigo);
  return remessa::RecusaServidores(r.selecao, QStringLiteral("COD_FUNCIONARIO"),
                                   QStringLiteral("NOME"), problemasServidor);
}

void Escreve(ArquivoRegistros& arquivo, const Remessa& r) {
  const auto col = [&r](const char* c) { return r.convenio(QString::fromLatin1(c)).trimmed(); };
  if (const QString m = Recusa(r); !m.isEmpty()) throw ErroArquivo(m);
  Registro a(Header(), {});
  a.numero(kConvenio, col("EMPRESA_NUMEROCONVENIO"))
      .numero(kTipoCompromisso, DigitosPreenchidos(col("TIPO_COMPROMISSO"), 2))
      .numero(kCodigoCompromisso, DigitosPreenchidos(col("CODIGO_COMPROMISSO"), 4))
      .texto(kEmpresa, r.convenio(QStringLiteral("EMPRESA")))
      .data(kGeracao, r.geracao)
      .numero(kNsa, r.nsa.trimmed())
      .numero(kAgencia, ultimos(col("AGENCIA"), 4))
      .numero(kConta, DigitosPreenchidos(col("CONTACORRENTE"), 12))
      .texto(kContaDv, remessa::DigitoOuZero(col("CONTACORRENTE_DIGITO")));
  arquivo.escrever(a);

  Registro e(Detalhe(), {});
  e.data(kPagamento, r.pagamento);
  qint64 sequencia = 1;
  Dinheiro total;
  QStringList recusados;
  for (const bd::Linha& s : r.selecao) {
    const Dinheiro liquido = s["LIQUIDO"].dinheiro();
    total += liquido;
    const QString nome = coluna(s, "NOME");
    try {
      e.texto(kNome, nome)
          .numero(kAgenciaServidor, ultimos(coluna(s, "BANCO_AGENCIA"), 4))
          .numero(kContaServidor, DigitosPreenchidos(coluna(s, "BANCO_CONTA"), 12).left(12))
          .texto(kContaDvServidor, remessa::DigitoOuZero(coluna(s, "BANCO_CONTA_DIGITO")))
          .valor(kLiquido, liquido)
          .numero(kMatricula, ultimos(coluna(s, "COD_FUNCIONARIO"), 7))
          .texto(kNomeCompleto, nome)
          .numero(kSequencia, sequencia)
          .numero(kSequenciaFinal, sequencia);
      arquivo.escrever(e);
    } catch (const ErroArquivo& erro) {
      // Whose record it is, for the clerk to correct; the others are still looked at.
      recusados << remessa::NoServidor(coluna(s, "COD_FUNCIONARIO"), nome, erro.texto());
    }
    ++sequencia;
  }
  if (!recusados.isEmpty()) throw ErroArquivo(recusados.join(u'\n'));
  Registro z(Trailer(), {});
  z.numero(kQuantidade, sequencia + 1).valor(kTotal, total).numero(kSequencia, sequencia);
  arquivo.escrever(z);
}

ResultadoArquivo Grava(const QString& caminho, const Remessa& r) {
  return gravaArquivo(caminho, [&r](ArquivoRegistros& a) { Escreve(a, r); });
}

}  // namespace siacc150
