/*
 * Builds a CNAB 240 payroll credit file for one agreement, in one of three profiles: Caixa's NSGD
 * and SIACC 240, and Banco do Brasil. The first half describes each record as a Layout of named
 * fields, built on first use and kept; the second fills Registro objects by those names and writes
 * them. Escreve sets the order: file header, batch header, details of each employee, batch
 * trailer, file trailer. Problems found on the way gather in arquivo.problemas() and are judged
 * after the last record. Recusa and Grava both run Escreve, one as a rehearsal, the other onto a
 * file.
 */
#include "bank/Cnab240.h"

#include <array>
#include <optional>

#include <QDir>

#include "app/nucleo/uIniWindows.h"
#include "bank/CamposRemessa.h"
#include "bank/Convenio.h"
#include "bank/ProblemasRemessa.h"
#include "bank/SelecaoRemessa.h"

namespace cnab240 {

using namespace arquivos;
using namespace campos_remessa;

namespace {

// The fields of each layout run from position 1 to 240 without a gap, so changing one width moves
// every field after it.
constexpr int kTamanho = 240;

// Field names, shared by the layouts and the code that fills them.
const QString kNomeBanco = QStringLiteral("Nome do banco");
const QString kHoraGeracao = QStringLiteral("Hora de geração");
const QString kUf = QStringLiteral("UF");
const QString kSequenciaLote = QStringLiteral("Sequência no lote");
const QString kBancoFavorecido = QStringLiteral("Banco do favorecido");
const QString kOperacao = QStringLiteral("operação");
const QString kValor = QStringLiteral("Valor do pagamento");
const QString kInformacao = QStringLiteral("Informação");
const QString kVencimento = QStringLiteral("Data de vencimento");
const QString kValorDocumento = QStringLiteral("Valor do documento");
const QString kRegistrosLote = QStringLiteral("Registros do lote");
const QString kRegistrosArquivo = QStringLiteral("Registros do arquivo");

const QString kNomeCaixa = QStringLiteral("CAIXA");
const QString kChaveSIACC = QStringLiteral("siacc240_");
const QString kInformacaoCaixa = QStringLiteral("PAGAMENTO DE PRESTACAO DE SERVICO ");

// The SIACC 240 address's fields are named by their keys in clientes.ini, where the clerk
// corrects them.
QString chaveSIACC(const char* chave) {
  // chaveSIACC("cep") gives "siacc240_cep". The same string is the key read by EnderecoSIACC, the
  // field name in endereco and the name segmentoBBase fills, so the three must agree on the
  // suffixes.
  return kChaveSIACC + QString::fromLatin1(chave);
}

bool caixa(Perfil p) {
  // Any profile other than BancoDoBrasil counts as Caixa: a new one would require an NSA and take
  // the check digits of bank 104 unless this test changes.
  return p != Perfil::BancoDoBrasil;
}

// The bank of the file, whose letters the check digits may be.
QString banco(Perfil p) {
  // These codes serve the check digits alone; the bank number written in the records is the
  // agreement's EMPRESA_BANCO_CODIGO.
  return caixa(p) ? QStringLiteral("104") : QStringLiteral("001");
}

// The file takes printable ASCII only: the agreement's and the installation's texts are
// folded as the names are.
Campo ascii(const QString& nome, int inicio, int tamanho, Excesso excesso = Excesso::Padrao) {
  return texto(nome, inicio, tamanho, excesso, true);
}

// Positions 1-8 of every record: bank, batch and record type.
QVector<Campo> inicio(const QString& lote, const QString& tipo) {
  // The batch is 0000 in the file header, 0001 in everything from the batch header to its trailer,
  // and 9999 in the file trailer. The type goes 0, 1, 3, 5, 9 in the order the records are
  // written, with 3 for both segments.
  return {numero(kBanco, 1, 3, Excesso::Exato), fixoNumero(4, 4, lote), fixoNumero(8, 1, tipo)};
}

// The company's inscription, agreement and account (positions 18-102) of both headers.
void empresa(QVector<Campo>& c, Perfil p, bool lote) {
  c << fixoNumero(18, 1, QStringLiteral("2")) << numero(kCnpj, 19, 14).de(Natureza::Cnpj);
  // The agreement takes six digits in both banks, at 33 for Caixa and at 36 for Banco do Brasil,
  // behind three zeros. Each branch below fills up to position 52 in its own way, so that the
  // agency can start at 53 for all.
  const Campo convenio =
      numero(kConvenio, p == Perfil::BancoDoBrasil ? 36 : 33, 6).de(Natureza::Convenio);
  if (p == Perfil::BancoDoBrasil) {
    c << fixoNumero(33, 3) << convenio << fixoTexto(42, 11, QStringLiteral("0126"));
  } else if (!lote) {
    c << convenio << fixoTexto(39, 14, QStringLiteral("01P    0000   "));
  } else {
    c << convenio;
    // SIACC 240 has constants where NSGD has two fields from the agreement. That is why
    // escreveHeaders fills the commitment's type and code for NSGD alone.
    if (p == Perfil::CaixaSIACC240)
      c << fixoNumero(39, 2, QStringLiteral("06")) << fixoNumero(41, 4, QStringLiteral("0003"));
    else
      c << numero(kTipoCompromisso, 39, 2, Excesso::Exato)
        << numero(kCodigoCompromisso, 41, 4, Excesso::Exato);
    c << fixoNumero(45, 2, QStringLiteral("01")) << fixoTexto(47, 6);
  }
  c << numero(kAgencia, 53, 5).de(Natureza::Agencia)
    << texto(kAgenciaDv, 58, 1, Excesso::Recusa).digitoDo(banco(p))
    << numero(kConta, 59, 12).de(Natureza::Conta)
    << texto(kContaDv, 71, 1, Excesso::Recusa).digitoDo(banco(p)) << fixoTexto(72, 1)
    << ascii(kEmpresa, 73, 30).de(Natureza::Nome);
}

Layout montaHeaderArquivo(Perfil p) {
  // Besides the constants, the two banks differ in which fields are left to fill: Banco do Brasil
  // has the bank's name open and a fixed number at 158, Caixa a fixed name and the NSA at 158.
  // escreveHeaders makes the same choice, and the two have to change together.
  const bool bb = p == Perfil::BancoDoBrasil;
  QVector<Campo> c = inicio(QStringLiteral("0000"), QStringLiteral("0"));
  c << fixoTexto(9, 9);
  empresa(c, p, false);
  c << (bb ? ascii(kNomeBanco, 103, 30).de(Natureza::Texto).opcional()
           : fixoTexto(103, 30, kNomeCaixa))
    << fixoTexto(133, 10) << fixoNumero(143, 1, QStringLiteral("1"))
    << data(kGeracao, 144, 8, QStringLiteral("ddMMyyyy"))
    << data(kHoraGeracao, 152, 6, QStringLiteral("hhmmss"))
    << (bb ? fixoNumero(158, 6, QStringLiteral("000001")) : numero(kNsa, 158, 6))
    << fixoNumero(164, 3, bb ? QStringLiteral("030") : QStringLiteral("080"))
    << fixoNumero(167, 5, bb ? QStringLiteral("00000") : QStringLiteral("01600"))
    << fixoTexto(172, 51) << fixoTexto(223, 3, bb ? QStringLiteral("CSP") : QString())
    << fixoNumero(226, 3) << fixoTexto(229, 12);
  return Layout(QStringLiteral("CNAB 240 header de arquivo"), kTamanho, c);
}

// The address of the batch header and of segment B: the agreement's, left-aligned; SIACC 240's
// segment B takes the installation's, right-aligned, whose texts may be empty.
void endereco(QVector<Campo>& c, int inicio, int numeroEm, bool segmentoB, bool instalacao) {
  // The name passed in keys the agreement's field and chave the installation's; a call uses one or
  // the other. Only the installation's texts are optional: its number and CEP, added below, are
  // not.
  const auto textoDe = [instalacao](const QString& nome, const char* chave, int de, int tamanho) {
    if (!instalacao) return ascii(nome, de, tamanho).de(Natureza::Texto);
    return preenchido(ascii(chaveSIACC(chave), de, tamanho), Preenchimento::BrancosAEsquerda)
        .de(Natureza::Texto)
        .opcional();
  };
  // Segment B has 15 blanks between the number and the district, the batch header none. With the
  // number at 63 the district falls at 83, the city at 98, the CEP at 118 and the state at 126;
  // with the number at 173 they fall at 178, 193, 213 and 221.
  const int bairro = numeroEm + 5 + (segmentoB ? 15 : 0);
  c << textoDe(kLogradouro, "logradouro", inicio, 30)
    << numero(instalacao ? chaveSIACC("numero") : kNumero, numeroEm, 5).de(Natureza::Numero);
  if (segmentoB) c << fixoTexto(numeroEm + 5, 15);
  c << textoDe(kBairro, "bairro", bairro, 15) << textoDe(kCidade, "cidade", bairro + 15, 20)
    << numero(instalacao ? chaveSIACC("cep") : kCep, bairro + 35, 8).de(Natureza::Cep)
    << ascii(kUf, bairro + 43, 2, Excesso::Exato);
}

Layout montaHeaderLote(Perfil p) {
  QVector<Campo> c = inicio(QStringLiteral("0001"), QStringLiteral("1"));
  c << fixoTexto(9, 1, QStringLiteral("C")) << fixoNumero(10, 2, QStringLiteral("30"))
    << fixoNumero(12, 2, QStringLiteral("01"))
    << fixoNumero(14, 3, p == Perfil::BancoDoBrasil ? QStringLiteral("020") : QStringLiteral("041"))
    << fixoTexto(17, 1);
  empresa(c, p, true);
  c << fixoTexto(103, 40);
  endereco(c, 143, 173, false, false);
  c << fixoTexto(223, 18);
  return Layout(QStringLiteral("CNAB 240 header de lote"), kTamanho, c);
}

// The employee's document in positions 74-93: his registration as the profile takes it.
void documento(QVector<Campo>& c, Perfil p) {
  switch (p) {
    case Perfil::BancoDoBrasil:
      c << texto(kMatricula, 74, 20, Excesso::Recusa).de(Natureza::Matricula);
      return;
    case Perfil::CaixaSIACC240:
      c << numero(kMatricula, 74, 6).de(Natureza::Matricula) << fixoTexto(80, 13)
        << fixoTexto(93, 1, QStringLiteral("1"));
      return;
    // NSGD leaves the switch for the fields below it: 19 positions for the registration, the last
    // of the 20 being the constant 1.
    case Perfil::CaixaNSGD:
      break;
  }
  c << texto(kMatricula, 74, 19, Excesso::Recusa).de(Natureza::Matricula)
    << fixoTexto(93, 1, QStringLiteral("1"));
}

// Segment A; SIACC 240 with or without the employee's operation before the account.
Layout montaSegmentoA(Perfil p, bool comOperacao) {
  const bool bb = p == Perfil::BancoDoBrasil;
  QVector<Campo> c = inicio(QStringLiteral("0001"), QStringLiteral("3"));
  c << numero(kSequenciaLote, 9, 5) << fixoTexto(14, 1, QStringLiteral("A")) << fixoNumero(15, 1)
    << fixoNumero(16, 2)
    << fixoNumero(18, 3, p == Perfil::CaixaNSGD ? QStringLiteral("700") : QStringLiteral("018"))
    << numero(kBancoFavorecido, 21, 3, Excesso::Exato)
    << numero(kAgenciaServidor, 24, 5).de(Natureza::Agencia)
    << texto(kAgenciaDvServidor, 29, 1, Excesso::Recusa).digitoDo(banco(p));
  // Three ways to fill positions 30-41: an account of twelve digits, an operation of four with an
  // account of eight, or three zeros with an account of nine. All end at 41, since the check digit
  // is at 42 in each.
  if (p != Perfil::CaixaSIACC240)
    c << numero(kContaServidor, 30, 12).de(Natureza::Conta);
  else if (comOperacao)
    c << numero(kOperacao, 30, 4).de(Natureza::Conta)
      << numero(kContaServidor, 34, 8).de(Natureza::Conta);
  else
    c << fixoNumero(30, 3) << numero(kContaServidor, 33, 9).de(Natureza::Conta);
  c << texto(kContaDvServidor, 42, 1, Excesso::Recusa).digitoDo(banco(p)) << fixoTexto(43, 1)
    << ascii(kNome, 44, 30, Excesso::Corta).de(Natureza::Nome);
  documento(c, p);
  c << data(kPagamento, 94, 8, QStringLiteral("ddMMyyyy"))
    << fixoTexto(102, 3, QStringLiteral("BRL")) << fixoNumero(105, 15) << valor(kValor, 120, 15);
  if (bb) {
    // kInformacao exists only in Banco do Brasil's segment, where escreveDetalhes fills it with
    // the period. Caixa's has a constant in the same 40 positions.
    c << fixoTexto(135, 43) << texto(kInformacao, 178, 40) << fixoTexto(218, 12);
  } else {
    c << fixoTexto(135, 20,
                   p == Perfil::CaixaSIACC240 ? QStringLiteral("000000000   01N10001")
                                              : QStringLiteral("000000000   01N10000"))
      << fixoNumero(155, 8) << fixoNumero(163, 15)
      << fixoTexto(178, 40, p == Perfil::CaixaNSGD ? kInformacaoCaixa : QString())
      << fixoTexto(218, 12, QStringLiteral("00"));
  }
  c << fixoNumero(230, 1) << fixoTexto(231, 10);
  return Layout(comOperacao ? QStringLiteral("CNAB 240 segmento A")
                            : QStringLiteral("CNAB 240 segmento A sem operação"),
                kTamanho, c);
}

Layout montaSegmentoA(Perfil p) {
  // porPerfil takes a builder with the profile as its single argument, and this overload is what
  // it picks. It gives the variant with the operation, a distinction that changes the fields of
  // SIACC 240 only.
  return montaSegmentoA(p, true);
}

// Segment B: the employee's CPF, the person the file credits, and an address that is the same
// for everyone.
Layout montaSegmentoB(Perfil p) {
  QVector<Campo> c = inicio(QStringLiteral("0001"), QStringLiteral("3"));
  c << numero(kSequenciaLote, 9, 5) << fixoTexto(14, 1, QStringLiteral("B")) << fixoTexto(15, 3)
    << fixoNumero(18, 1, QStringLiteral("1"))
    << numero(kCpf, 19, 14).de(Natureza::Cpf).chaveDaPessoa();
  endereco(c, 33, 63, true, p == Perfil::CaixaSIACC240);
  c << data(kVencimento, 128, 8, QStringLiteral("ddMMyyyy")) << valor(kValorDocumento, 136, 15)
    << fixoNumero(151, 15) << fixoNumero(166, 15) << fixoNumero(181, 15) << fixoNumero(196, 15)
    << fixoTexto(211, 30);
  return Layout(QStringLiteral("CNAB 240 segmento B"), kTamanho, c);
}

Layout montaTrailerLote(Perfil p) {
  QVector<Campo> c = inicio(QStringLiteral("0001"), QStringLiteral("5"));
  c << fixoTexto(9, 9) << numero(kRegistrosLote, 18, 6) << valor(kTotal, 24, 18)
    << fixoNumero(42, 18) << (p == Perfil::BancoDoBrasil ? fixoTexto(60, 6) : fixoNumero(60, 6))
    << fixoTexto(66, 175);
  return Layout(QStringLiteral("CNAB 240 trailer de lote"), kTamanho, c);
}

Layout montaTrailerArquivo() {
  QVector<Campo> c = inicio(QStringLiteral("9999"), QStringLiteral("9"));
  c << fixoTexto(9, 9) << fixoNumero(18, 6, QStringLiteral("1")) << numero(kRegistrosArquivo, 24, 6)
    << fixoNumero(30, 6) << fixoTexto(36, 205);
  return Layout(QStringLiteral("CNAB 240 trailer de arquivo"), kTamanho, c);
}

// One layout per profile, built once.
template <Layout (*monta)(Perfil)>
const Layout& porPerfil(Perfil p) {
  // The position in the array is the numeric value of Perfil, so this order has to follow the
  // enum's and a new profile needs its own entry here. The first call builds all three. Building
  // on first use also lets the field name constants above be initialised before a layout reads
  // them, as long as nobody calls this during static initialisation.
  static const std::array<Layout, 3> l{monta(Perfil::CaixaNSGD), monta(Perfil::BancoDoBrasil),
                                       monta(Perfil::CaixaSIACC240)};
  return l[static_cast<int>(p)];
}

QString campoDe(const bd::Linha& l, const char* coluna) {
  return l[coluna].texto();
}

// The company fields both headers carry, as the agreement keeps them.
void preencheEmpresa(Registro& reg, const Remessa& r) {
  // Filling goes by field name, so the order of the calls does not matter, but each name here must
  // exist in both header layouts of every profile.
  const auto col = [&r](const char* c) { return r.convenio(QString::fromLatin1(c)); };
  reg.numero(kBanco, col("EMPRESA_BANCO_CODIGO"))
      .texto(kCnpj, col("EMPRESA_CNPJ"))
      .texto(kConvenio, col("EMPRESA_NUMEROCONVENIO"))
      .texto(kAgencia, col("AGENCIA"))
      .texto(kAgenciaDv, col("AGENCIA_DIGITO"))
      .texto(kConta, col("CONTACORRENTE"))
      .texto(kContaDv, col("CONTACORRENTE_DIGITO"))
      .texto(kEmpresa, col("EMPRESA"));
}

}  // namespace

std::function<QString(const QString&)> ColunasDe(const bd::Linha& convenio) {
  // The row is captured by value, so the function returned can outlive the argument. A column the
  // row lacks reads as empty text.
  return [convenio](const QString& coluna) {
    return convenio.tem(coluna) ? convenio[coluna].texto() : QString();
  };
}

const Layout& HeaderArquivo(Perfil p) {
  return porPerfil<montaHeaderArquivo>(p);
}
const Layout& HeaderLote(Perfil p) {
  return porPerfil<montaHeaderLote>(p);
}
const Layout& SegmentoA(Perfil p) {
  return porPerfil<montaSegmentoA>(p);
}
const Layout& SegmentoASemOperacao() {
  // Kept as a single object, apart from the array of porPerfil: escreveDetalhes compares its
  // address to learn which variant an employee has.
  static const Layout l = montaSegmentoA(Perfil::CaixaSIACC240, false);
  return l;
}
const Layout& SegmentoB(Perfil p) {
  return porPerfil<montaSegmentoB>(p);
}
const Layout& TrailerLote(Perfil p) {
  return porPerfil<montaTrailerLote>(p);
}
const Layout& TrailerArquivo(Perfil) {
  // The file trailer is the same in every profile; the parameter only gives it the same form of
  // call as the other layouts.
  static const Layout l = montaTrailerArquivo();
  return l;
}

EnderecoFixo EnderecoSIACC(const QString& pasta) {
  IniWindows ini;
  ini.carregar(QDir(pasta).filePath(QStringLiteral("clientes.ini")));
  const QString secao = QStringLiteral("bancos");
  const auto le = [&](const char* chave) { return ini.lerTexto(secao, chaveSIACC(chave)); };
  // The values go in by position, so this order must follow the members of EnderecoFixo.
  return {le("logradouro"), le("numero"), le("bairro"), le("cidade"), le("cep")};
}

QString NomeArquivoCaixa(const QString& nsa, const QDate& geracao) {
  // The NSA goes in as received, without padding: "000012" ends the name in _000012.REM, while
  // "12" would end it in _12.REM.
  return QStringLiteral("FOL_") + geracao.toString(QStringLiteral("ddMMyyyy")) + u'_' + nsa +
         QStringLiteral(".REM");
}

QString MensagemNSA() {
  return QStringLiteral(
      "Atenção, procedimento cancelado! Informe NSA - Número Sequencial do Arquivo");
}

namespace {

QString ufDe(const Remessa& r) {
  // A blank state becomes AL, so the two-letter field does not go out empty in either address.
  return r.uf.trimmed().isEmpty() ? QStringLiteral("AL") : r.uf.trimmed();
}

QString colunaDe(const Remessa& r, const char* coluna) {
  return r.convenio(QString::fromLatin1(coluna));
}

// The NSA typed in the dialog, six digits; empty when it is no whole number above zero.
QString nsaDe(const Remessa& r) {
  bool ok = false;
  // "12" becomes "000012". Empty text becomes "000000" and is refused as zero. Padding does not
  // cut, so "1234567" keeps its seven characters and is refused by the size.
  const QString nsa = r.nsa.trimmed().rightJustified(6, u'0');
  const int n = nsa.toInt(&ok);
  return !ok || n <= 0 || nsa.size() > 6 ? QString() : nsa;
}

// The agreement's address, as the batch header and NSGD's segment B take it.
void enderecoDoConvenio(Registro& reg, const Remessa& r) {
  const auto col = [&r](const char* c) { return colunaDe(r, c); };
  // The CEP is the one column here that goes through ValorConvenio; the others are taken as they
  // stand in the agreement.
  reg.texto(kLogradouro, col("EMPRESA_ENDERECO"))
      .texto(kNumero, col("EMPRESA_NUMERO"))
      .texto(kBairro, col("EMPRESA_BAIRRO"))
      .texto(kCidade, col("EMPRESA_CIDADE"))
      .texto(kCep, remessa::ValorConvenio(remessa::ColunaDoConvenio(QStringLiteral("EMPRESA_CEP1")),
                                          r.convenio))
      .texto(kUf, ufDe(r));
}

void escreveHeaders(ArquivoRegistros& arquivo, const Remessa& r, const Dono& convenio,
                    const QString& nsa) {
  const Perfil p = r.perfil;
  const auto col = [&r](const char* c) { return colunaDe(r, c); };
  Registro h(HeaderArquivo(p), convenio);
  preencheEmpresa(h, r);
  // Date and time are two fields read from the same r.geracao, so they cannot describe different
  // moments.
  h.data(kGeracao, r.geracao).data(kHoraGeracao, r.geracao);
  // Each profile's file header has just one of these two fields, as montaHeaderArquivo lays out.
  if (p == Perfil::BancoDoBrasil)
    h.texto(kNomeBanco, col("EMPRESA_BANCO"));
  else
    h.numero(kNsa, nsa);
  arquivo.escrever(h);

  Registro hl(HeaderLote(p), convenio);
  preencheEmpresa(hl, r);
  if (p == Perfil::CaixaNSGD)
    hl.numero(kTipoCompromisso, col("TIPO_COMPROMISSO"))
        .numero(kCodigoCompromisso, col("CODIGO_COMPROMISSO"));
  enderecoDoConvenio(hl, r);
  arquivo.escrever(hl);
}

// A record with what is the same for every employee, whose owner is the agreement or the
// installation: what it finds wrong goes to the file's list once, and each employee's
// record is this one under his name.
void guardaProblemas(ArquivoRegistros& arquivo, const Registro& base) {
  arquivo.problemas().junta(base.problemas());
}

// Segment B with what is the same for every employee: the agreement's address, or for
// SIACC 240 the installation's.
Registro segmentoBBase(ArquivoRegistros& arquivo, const Remessa& r, const Dono& convenio) {
  const bool siacc = r.perfil == Perfil::CaixaSIACC240;
  // The owner is who has to correct a wrong value: the address of SIACC 240 comes from the
  // installation, that of NSGD from the agreement.
  Registro b(SegmentoB(r.perfil), siacc ? remessa::DonoSecaoBancos() : convenio);
  if (siacc) {
    const EnderecoFixo& e = r.endereco;
    b.texto(chaveSIACC("logradouro"), e.logradouro)
        .texto(chaveSIACC("numero"), e.numero)
        .texto(chaveSIACC("bairro"), e.bairro)
        .texto(chaveSIACC("cidade"), e.cidade)
        .texto(chaveSIACC("cep"), e.cep)
        .texto(kUf, ufDe(r));
  } else {
    enderecoDoConvenio(b, r);
  }
  guardaProblemas(arquivo, b);
  // The bank and the date belong to the agreement in both profiles. The address's problems were
  // collected just above, before this change of owner, so that they stay under whoever holds the
  // address.
  b.dono(convenio)
      .numero(kBanco, colunaDe(r, "EMPRESA_BANCO_CODIGO"))
      .data(kVencimento, r.pagamento);
  guardaProblemas(arquivo, b);
  return b;
}

// SIACC 240's segment A of an employee's operation: "000" or none is three zeros before an
// account of nine digits, as the operation's kind reads it.
const Layout& segmentoADe(Perfil p, const bd::Linha& s) {
  // Both results are layouts that live until the program ends, so the caller may keep the
  // reference and compare its address.
  if (p == Perfil::CaixaSIACC240 && Le(Natureza::Conta, campoDe(s, "BANCO_OPERACAO")).vazio)
    return SegmentoASemOperacao();
  return SegmentoA(p);
}

// The employee's fields of segment A, as his register keeps them.
void preencheFavorecido(Registro& a, const bd::Linha& s) {
  a.texto(kAgenciaServidor, campoDe(s, "BANCO_AGENCIA"))
      .texto(kAgenciaDvServidor, campoDe(s, "BANCO_AGENCIA_DIGITO"))
      .texto(kContaServidor, campoDe(s, "BANCO_CONTA"))
      .texto(kContaDvServidor, campoDe(s, "BANCO_CONTA_DIGITO"))
      .texto(kNome, campoDe(s, "NOME"))
      .texto(kMatricula, campoDe(s, "COD_FUNCIONARIO"));
  // The operation is a field of this layout alone, and is skipped elsewhere. The test is by
  // address, which works because SegmentoA returns the same object on each call.
  if (&a.layout() == &SegmentoA(Perfil::CaixaSIACC240))
    a.texto(kOperacao, campoDe(s, "BANCO_OPERACAO"));
}

// detalhes is both the count of detail records and the last sequence number given, so it must rise
// exactly once for each record written.
struct Totais {
  qint64 detalhes = 0;
  Dinheiro soma;
};

// The detail records of every employee, in the selection's order.
Totais escreveDetalhes(ArquivoRegistros& arquivo, const Remessa& r, const Dono& convenio) {
  const Perfil p = r.perfil;
  // Inside this function the name hides banco(Perfil): here it is the agreement's bank code, used
  // for the file's bank and for the employee's.
  const QString banco = colunaDe(r, "EMPRESA_BANCO_CODIGO");
  // Segment A's agreement fields, once for each of its layouts.
  const auto baseA = [&](const Layout& l) {
    Registro a(l, convenio);
    a.numero(kBanco, banco).numero(kBancoFavorecido, banco).data(kPagamento, r.pagamento);
    if (p == Perfil::BancoDoBrasil)
      a.texto(kInformacao, QStringLiteral("Salario ") + r.periodo.texto());
    // Collected before any employee's field is filled, so a fault in the agreement is listed once
    // for the layout and not once per employee.
    guardaProblemas(arquivo, a);
    return a;
  };
  // Each base is built when the first employee needs its layout, so one that nobody uses adds no
  // problems to the list. The record is then reused, and whatever differs between employees must
  // be set again in each pass.
  std::optional<Registro> comOperacao, semOperacao;
  std::optional<Registro> b;
  // Banco do Brasil gets no segment B. For the others the base is built even when the selection is
  // empty, so the address is still checked.
  if (p != Perfil::BancoDoBrasil) b = segmentoBBase(arquivo, r, convenio);
  Totais t;
  for (const bd::Linha& s : r.selecao) {
    // The same amount goes into segment A, segment B and the sum, which keeps the trailer's total
    // equal to the payments listed.
    const Dinheiro liquido = s["LIQUIDO"].dinheiro();
    t.soma += liquido;
    const Dono servidor = Dono::Servidor(campoDe(s, "COD_FUNCIONARIO"), campoDe(s, "NOME"));
    const Layout& layoutA = segmentoADe(p, s);
    std::optional<Registro>& a = &layoutA == &SegmentoASemOperacao() ? semOperacao : comOperacao;
    if (!a) a = baseA(layoutA);
    a->dono(servidor);
    preencheFavorecido(*a, s);
    // The sequence is shared by the two segments: with Caixa the first employee gets 1 and 2, the
    // second 3 and 4; with Banco do Brasil they get 1 and 2.
    a->numero(kSequenciaLote, ++t.detalhes).valor(kValor, liquido, kDoLiquido);
    arquivo.escrever(*a);
    if (!b) continue;
    b->dono(servidor)
        .numero(kSequenciaLote, ++t.detalhes)
        .texto(kCpf, campoDe(s, "CPF"))
        .valor(kValorDocumento, liquido, kDoLiquido);
    arquivo.escrever(*b);
  }
  return t;
}

}  // namespace

QString Recusa(const Remessa& r) {
  // Rehearses with the same routine Grava uses, so a rule added to Escreve holds for the check and
  // for the file alike.
  return remessa::Ensaia([&r](ArquivoRegistros& a) { Escreve(a, r); });
}

void Escreve(ArquivoRegistros& arquivo, const Remessa& r) {
  const Perfil p = r.perfil;
  const QString nsa = caixa(p) ? nsaDe(r) : QString();
  // Checked before the first record, so without a valid NSA nothing is written and no other
  // problem is reported.
  if (caixa(p) && nsa.isEmpty()) throw ErroArquivo(MensagemNSA());
  const Dono convenio = remessa::DonoConvenio(colunaDe(r, "COD_CONVENIO"));
  // What the selection left out enters the list first, ahead of what the records themselves turn
  // up.
  arquivo.problemas().junta(remessa::ForaDoArquivo(r.fora));
  escreveHeaders(arquivo, r, convenio, nsa);
  const Totais t = escreveDetalhes(arquivo, r, convenio);
  // The counts and the sum come from the records written.
  const QString banco = colunaDe(r, "EMPRESA_BANCO_CODIGO");
  Registro tl(TrailerLote(p), convenio);
  // The batch counts its own header and trailer besides the details, and the file adds two more.
  // Three employees of Caixa make 6 details, hence 8 in the batch and 10 in the file; in Banco do
  // Brasil they make 3, hence 5 and 7.
  tl.numero(kBanco, banco).numero(kRegistrosLote, t.detalhes + 2).valor(kTotal, t.soma, kDaSoma);
  arquivo.escrever(tl);
  Registro ta(TrailerArquivo(p), convenio);
  ta.numero(kBanco, banco).numero(kRegistrosArquivo, t.detalhes + 4);
  arquivo.escrever(ta);
  // Comes last so that the refusal can cover every employee and both trailers at once. An
  // exception from here leaves gravaArquivo before concluir, and the target file stays as it was.
  remessa::RecusaSeHouver(arquivo);
}

ResultadoArquivo Grava(const QString& caminho, const Remessa& r) {
  // The target is replaced only after Escreve has returned, since gravaArquivo commits after the
  // content.
  return gravaArquivo(caminho, [&r](ArquivoRegistros& a) { Escreve(a, r); });
}

}  // namespace cnab240
