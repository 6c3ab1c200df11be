#include "bank/Siacc150.h"

#include "app/arquivos/ErroArquivo.h"
#include "bank/CamposRemessa.h"
#include "bank/Convenio.h"
#include "bank/ProblemasRemessa.h"
#include "bank/SelecaoRemessa.h"

namespace siacc150 {

using namespace arquivos;
using namespace campos_remessa;

namespace {

// The bank whose letters the check digits may be.
QString bancoDoArquivo() {
  return QStringLiteral("104");
}

constexpr int kTamanho = 150;
// The agreement number the bank checks: all its digits, never filled in.
constexpr int kDigitosConvenio = 6;

// A shorter agreement number would be zero-filled into another identifier: the file stops.
void recusaConvenioCurto(const QString& codigo, const QString& numero) {
  if (numero.isEmpty() || numero.size() >= kDigitosConvenio) return;
  throw ErroArquivo(QStringLiteral("Convênio inválido, Procedimento cancelado!\nEm \"%1\": Nº "
                                   "Convênio \"%2\" tem %3 dígitos; o SIACC 150 exige %4.")
                        .arg(remessa::DonoConvenio(codigo).nomeia(), numero)
                        .arg(numero.size())
                        .arg(kDigitosConvenio));
}

const QString kNomeCompleto = QStringLiteral("nome (uso da empresa)");
const QString kSequenciaFinal = QStringLiteral("Número do registro (final)");
const QString kQuantidade = QStringLiteral("Quantidade de registros");

Layout montaHeader() {
  return Layout(QStringLiteral("SIACC 150 registro A"), kTamanho,
                {fixoTexto(1, 1, QStringLiteral("A")),
                 fixoNumero(2, 1, QStringLiteral("1")),
                 numero(kConvenio, 3, 6).de(Natureza::Convenio),
                 numero(kTipoCompromisso, 9, 2),
                 numero(kCodigoCompromisso, 11, 4),
                 fixoTexto(15, 8),
                 texto(kEmpresa, 23, 20).de(Natureza::Nome),
                 fixoNumero(43, 3, QStringLiteral("104")),
                 fixoTexto(46, 20, QStringLiteral("CAIXA ECONOM FEDERAL")),
                 data(kGeracao, 66, 8, QStringLiteral("yyyyMMdd")),
                 numero(kNsa, 74, 6),
                 fixoNumero(80, 2, QStringLiteral("05")),
                 fixoTexto(82, 17, QStringLiteral("FOLHA PAGAMENTO")),
                 numero(kAgencia, 99, 4).de(Natureza::Agencia),
                 numero(kConta, 103, 12).de(Natureza::Conta),
                 texto(kContaDv, 115, 1, Excesso::Recusa).digitoDo(bancoDoArquivo()),
                 fixoTexto(116, 1, QStringLiteral("P")),
                 fixoTexto(117, 1, QStringLiteral("P")),
                 fixoTexto(118, 26),
                 fixoNumero(144, 6, QStringLiteral("0")),
                 fixoTexto(150, 1)});
}

Layout montaDetalhe() {
  return Layout(
      QStringLiteral("SIACC 150 registro E"), kTamanho,
      {fixoTexto(1, 1, QStringLiteral("E")), texto(kNome, 2, 25, Excesso::Corta).de(Natureza::Nome),
       numero(kAgenciaServidor, 27, 4).de(Natureza::Agencia), fixoNumero(31, 1),
       numero(kContaServidor, 32, 12).de(Natureza::Conta),
       texto(kContaDvServidor, 44, 1, Excesso::Recusa).digitoDo(bancoDoArquivo()),
       data(kPagamento, 45, 8, QStringLiteral("yyyyMMdd")), valor(kLiquido, 53, 15),
       fixoNumero(68, 2, QStringLiteral("03")), numero(kMatricula, 70, 7).de(Natureza::Matricula),
       // The name again, longer: a blank one is said once.
       texto(kNomeCompleto, 77, 33, Excesso::Corta).de(Natureza::Nome).comRotulo(kNome),
       fixoTexto(110, 20, QStringLiteral("PRESTACAO DE SERVICO")), numero(kSequencia, 130, 6),
       fixoTexto(136, 8), numero(kSequenciaFinal, 144, 6),
       fixoNumero(150, 1, QStringLiteral("0"))});
}

Layout montaTrailer() {
  return Layout(
      QStringLiteral("SIACC 150 registro Z"), kTamanho,
      {fixoTexto(1, 1, QStringLiteral("Z")), numero(kQuantidade, 2, 6), valor(kTotal, 8, 17),
       fixoTexto(25, 119), numero(kSequencia, 144, 6), fixoTexto(150, 1)});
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

QString Recusa(const Remessa& r) {
  return remessa::Ensaia([&r](ArquivoRegistros& a) { Escreve(a, r); });
}

void Escreve(ArquivoRegistros& arquivo, const Remessa& r) {
  const auto col = [&r](const char* c) { return r.convenio(QString::fromLatin1(c)); };
  const Dono convenio = remessa::DonoConvenio(col("COD_CONVENIO"));
  recusaConvenioCurto(col("COD_CONVENIO"), col("EMPRESA_NUMEROCONVENIO").trimmed());
  arquivo.problemas().junta(remessa::ForaDoArquivo(r.fora));
  // The file does not write the agreement's CNPJ; the bank still asks for a sound one.
  arquivo.problemas().anota(
      convenio, remessa::ProblemaConvenio(remessa::ColunaDoConvenio(QStringLiteral("EMPRESA_CNPJ")),
                                          r.convenio));
  Registro a(Header(), convenio);
  a.texto(kConvenio, col("EMPRESA_NUMEROCONVENIO"))
      .numero(kTipoCompromisso, col("TIPO_COMPROMISSO"))
      .numero(kCodigoCompromisso, col("CODIGO_COMPROMISSO"))
      .texto(kEmpresa, col("EMPRESA"))
      .data(kGeracao, r.geracao)
      .numero(kNsa, r.nsa.trimmed())
      .texto(kAgencia, col("AGENCIA"))
      .texto(kConta, col("CONTACORRENTE"))
      .texto(kContaDv, col("CONTACORRENTE_DIGITO"));
  arquivo.escrever(a);

  Registro e(Detalhe(), {});
  e.data(kPagamento, r.pagamento);
  qint64 sequencia = 1;
  Dinheiro total;
  for (const bd::Linha& s : r.selecao) {
    const Dinheiro liquido = s["LIQUIDO"].dinheiro();
    total += liquido;
    const QString nome = coluna(s, "NOME");
    e.dono(Dono::Servidor(coluna(s, "COD_FUNCIONARIO"), nome))
        .texto(kNome, nome)
        .texto(kAgenciaServidor, coluna(s, "BANCO_AGENCIA"))
        .texto(kContaServidor, coluna(s, "BANCO_CONTA"))
        .texto(kContaDvServidor, coluna(s, "BANCO_CONTA_DIGITO"))
        .valor(kLiquido, liquido, kDoLiquido)
        .texto(kMatricula, coluna(s, "COD_FUNCIONARIO"))
        .texto(kNomeCompleto, nome)
        .numero(kSequencia, sequencia)
        .numero(kSequenciaFinal, sequencia);
    arquivo.escrever(e);
    ++sequencia;
  }
  Registro z(Trailer(), {});
  z.numero(kQuantidade, sequencia + 1).valor(kTotal, total, kDaSoma).numero(kSequencia, sequencia);
  arquivo.escrever(z);
  remessa::RecusaSeHouver(arquivo);
}

ResultadoArquivo Grava(const QString& caminho, const Remessa& r) {
  return gravaArquivo(caminho, [&r](ArquivoRegistros& a) { Escreve(a, r); });
}

}  // namespace siacc150
