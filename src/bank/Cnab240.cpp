#include "bank/Cnab240.h"

#include <array>

#include <QDir>

#include "app/arquivos/CpfArquivo.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "app/nucleo/uIniWindows.h"
#include "bank/CamposRemessa.h"
#include "bank/ConfereServidores.h"
#include "bank/Convenio.h"

namespace cnab240 {

using namespace arquivos;
using namespace campos_remessa;

namespace {

constexpr int kTamanho = 240;

// Field names, shared by the layouts and the code that fills them.
const QString kBanco = QStringLiteral("Banco");
const QString kCnpj = QStringLiteral("CNPJ da empresa");
const QString kAgenciaDv = QStringLiteral("Dígito da agência da empresa");
const QString kNomeBanco = QStringLiteral("Nome do banco");
const QString kHoraGeracao = QStringLiteral("Hora de geração");
const QString kLogradouro = QStringLiteral("Logradouro");
const QString kNumero = QStringLiteral("Número do endereço");
const QString kBairro = QStringLiteral("Bairro");
const QString kCidade = QStringLiteral("Cidade");
const QString kCep = QStringLiteral("CEP");
const QString kSufixoCep = QStringLiteral("Sufixo do CEP");
const QString kUf = QStringLiteral("UF");
const QString kSequenciaLote = QStringLiteral("Sequência no lote");
const QString kBancoFavorecido = QStringLiteral("Banco do favorecido");
const QString kAgenciaFavorecido = QStringLiteral("Agência do favorecido");
const QString kAgenciaDvFavorecido = QStringLiteral("Dígito da agência do favorecido");
const QString kContaFavorecido = QStringLiteral("Conta do favorecido");
const QString kContaDvFavorecido = QStringLiteral("Dígito da conta do favorecido");
const QString kNomeFavorecido = QStringLiteral("Nome do favorecido");
const QString kDocumento = QStringLiteral("Documento da empresa");
const QString kValor = QStringLiteral("Valor do pagamento");
const QString kInformacao = QStringLiteral("Informação");
const QString kCpf = QStringLiteral("CPF do favorecido");
const QString kVencimento = QStringLiteral("Data de vencimento");
const QString kValorDocumento = QStringLiteral("Valor do documento");
const QString kRegistrosLote = QStringLiteral("Registros do lote");
const QString kRegistrosArquivo = QStringLiteral("Registros do arquivo");

const QString kNomeCaixa = QStringLiteral("CAIXA");
const QString kChaveSIACC = QStringLiteral("siacc240_");
const QString kInformacaoCaixa = QStringLiteral("PAGAMENTO DE PRESTACAO DE SERVICO ");

bool caixa(Perfil p) {
  return p != Perfil::BancoDoBrasil;
}

// The file takes printable ASCII only: the agreement's and the installation's texts are
// folded as the names are.
Campo ascii(const QString& nome, int inicio, int tamanho, Excesso excesso = Excesso::Padrao) {
  return texto(nome, inicio, tamanho, excesso, true);
}

// Positions 1-8 of every record: bank, batch and record type.
QVector<Campo> inicio(const QString& lote, const QString& tipo) {
  return {numero(kBanco, 1, 3, Excesso::Exato), fixoNumero(4, 4, lote), fixoNumero(8, 1, tipo)};
}

// The company's inscription, agreement and account (positions 18-72) of both headers.
void empresa(QVector<Campo>& c, Perfil p, bool lote) {
  c << fixoNumero(18, 1, QStringLiteral("2")) << numero(kCnpj, 19, 14, Excesso::Exato);
  if (p == Perfil::BancoDoBrasil) {
    c << fixoNumero(33, 3) << numero(kConvenio, 36, 6, Excesso::Exato)
      << fixoTexto(42, 11, QStringLiteral("0126"));
  } else if (!lote) {
    c << numero(kConvenio, 33, 6, Excesso::Exato)
      << fixoTexto(39, 14, QStringLiteral("01P    0000   "));
  } else {
    c << numero(kConvenio, 33, 6, Excesso::Exato);
    if (p == Perfil::CaixaSIACC240)
      c << fixoNumero(39, 2, QStringLiteral("06")) << fixoNumero(41, 4, QStringLiteral("0003"));
    else
      c << numero(kTipoCompromisso, 39, 2, Excesso::Exato)
        << numero(kCodigoCompromisso, 41, 4, Excesso::Exato);
    c << fixoNumero(45, 2, QStringLiteral("01")) << fixoTexto(47, 6);
  }
  c << numero(kAgencia, 53, 5, Excesso::Exato) << texto(kAgenciaDv, 58, 1, Excesso::Exato)
    << numero(kConta, 59, 12, Excesso::Exato) << texto(kContaDv, 71, 1, Excesso::Exato)
    << fixoTexto(72, 1) << ascii(kEmpresa, 73, 30);
}

Layout montaHeaderArquivo(Perfil p) {
  const bool bb = p == Perfil::BancoDoBrasil;
  QVector<Campo> c = inicio(QStringLiteral("0000"), QStringLiteral("0"));
  c << fixoTexto(9, 9);
  empresa(c, p, false);
  c << (bb ? ascii(kNomeBanco, 103, 30) : fixoTexto(103, 30, kNomeCaixa)) << fixoTexto(133, 10)
    << fixoNumero(143, 1, QStringLiteral("1")) << data(kGeracao, 144, 8, QStringLiteral("ddMMyyyy"))
    << data(kHoraGeracao, 152, 6, QStringLiteral("hhmmss"))
    << (bb ? fixoNumero(158, 6, QStringLiteral("000001")) : numero(kNsa, 158, 6))
    << fixoNumero(164, 3, bb ? QStringLiteral("030") : QStringLiteral("080"))
    << fixoNumero(167, 5, bb ? QStringLiteral("00000") : QStringLiteral("01600"))
    << fixoTexto(172, 51) << fixoTexto(223, 3, bb ? QStringLiteral("CSP") : QString())
    << fixoNumero(226, 3) << fixoTexto(229, 12);
  return Layout(QStringLiteral("CNAB 240 header de arquivo"), kTamanho, c);
}

Layout montaHeaderLote(Perfil p) {
  QVector<Campo> c = inicio(QStringLiteral("0001"), QStringLiteral("1"));
  c << fixoTexto(9, 1, QStringLiteral("C")) << fixoNumero(10, 2, QStringLiteral("30"))
    << fixoNumero(12, 2, QStringLiteral("01"))
    << fixoNumero(14, 3, p == Perfil::BancoDoBrasil ? QStringLiteral("020") : QStringLiteral("041"))
    << fixoTexto(17, 1);
  empresa(c, p, true);
  c << fixoTexto(103, 40) << ascii(kLogradouro, 143, 30) << texto(kNumero, 173, 5, Excesso::Exato)
    << ascii(kBairro, 178, 15) << ascii(kCidade, 193, 20) << numero(kCep, 213, 5, Excesso::Exato)
    << numero(kSufixoCep, 218, 3, Excesso::Exato) << ascii(kUf, 221, 2, Excesso::Exato)
    << fixoTexto(223, 18);
  return Layout(QStringLiteral("CNAB 240 header de lote"), kTamanho, c);
}

Layout montaSegmentoA(Perfil p) {
  const bool bb = p == Perfil::BancoDoBrasil;
  QVector<Campo> c = inicio(QStringLiteral("0001"), QStringLiteral("3"));
  c << numero(kSequenciaLote, 9, 5) << fixoTexto(14, 1, QStringLiteral("A")) << fixoNumero(15, 1)
    << fixoNumero(16, 2)
    << fixoNumero(18, 3, p == Perfil::CaixaNSGD ? QStringLiteral("700") : QStringLiteral("018"))
    << numero(kBancoFavorecido, 21, 3, Excesso::Exato) << numero(kAgenciaFavorecido, 24, 5)
    << texto(kAgenciaDvFavorecido, 29, 1, Excesso::Exato) << numero(kContaFavorecido, 30, 12)
    << texto(kContaDvFavorecido, 42, 1, Excesso::Exato) << fixoTexto(43, 1)
    << texto(kNomeFavorecido, 44, 30, Excesso::Corta, true)
    << texto(kDocumento, 74, 20, Excesso::Recusa)
    << data(kPagamento, 94, 8, QStringLiteral("ddMMyyyy"))
    << fixoTexto(102, 3, QStringLiteral("BRL")) << fixoNumero(105, 15) << valor(kValor, 120, 15);
  if (bb) {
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
  return Layout(QStringLiteral("CNAB 240 segmento A"), kTamanho, c);
}

Layout montaSegmentoB() {
  QVector<Campo> c = inicio(QStringLiteral("0001"), QStringLiteral("3"));
  c << numero(kSequenciaLote, 9, 5) << fixoTexto(14, 1, QStringLiteral("B")) << fixoTexto(15, 3)
    << fixoNumero(18, 1, QStringLiteral("1")) << numero(kCpf, 19, 14) << ascii(kLogradouro, 33, 30)
    << texto(kNumero, 63, 5, Excesso::Recusa) << fixoTexto(68, 15) << ascii(kBairro, 83, 15)
    << ascii(kCidade, 98, 20) << numero(kCep, 118, 5, Excesso::Exato)
    << numero(kSufixoCep, 123, 3, Excesso::Exato) << ascii(kUf, 126, 2, Excesso::Exato)
    << data(kVencimento, 128, 8, QStringLiteral("ddMMyyyy")) << valor(kValorDocumento, 136, 15)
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
  static const std::array<Layout, 3> l{monta(Perfil::CaixaNSGD), monta(Perfil::BancoDoBrasil),
                                       monta(Perfil::CaixaSIACC240)};
  return l[static_cast<int>(p)];
}

QString campoDe(const bd::Linha& l, const char* coluna) {
  return l[coluna].texto();
}

QString documento(Perfil p, const QString& codigo) {
  switch (p) {
    case Perfil::BancoDoBrasil:
      return codigo.leftJustified(20, u' ');
    case Perfil::CaixaSIACC240:
      return DigitosPreenchidos(codigo, 8).mid(2, 6).leftJustified(19, u' ') + u'1';
    case Perfil::CaixaNSGD:
      break;
  }
  return codigo.rightJustified(6, u'0').leftJustified(19, u' ') + u'1';
}

// The agreement must fit the fields as stored; the columns a profile does not read are not
// asked for. Its CNPJ must be one.
QString recusaConvenio(const Remessa& r) {
  if (const QString m = remessa::RecusaCnpjConvenio(r.convenio(QStringLiteral("EMPRESA_CNPJ")),
                                                    r.convenio(QStringLiteral("COD_CONVENIO")));
      !m.isEmpty())
    return m;
  const auto valor = [&r](const QString& coluna) {
    if (r.perfil != Perfil::CaixaNSGD) {
      if (coluna == u"TIPO_COMPROMISSO") return QStringLiteral("00");
      if (coluna == u"CODIGO_COMPROMISSO") return QStringLiteral("0000");
    }
    return r.convenio(coluna);
  };
  return remessa::VerificaConvenio(valor).mensagem;
}

// The SIACC 240 operation as segment A takes it: "000" when empty.
QString operacaoSIACC(const QString& operacao) {
  const QString op = operacao.trimmed();
  return op.isEmpty() ? QStringLiteral("000") : op;
}

// What of an employee's row segment A cannot carry as stored.
QStringList problemasFavorecido(Perfil p, const bd::Linha& s) {
  if (p != Perfil::CaixaSIACC240)
    return remessa::ProblemasFavorecido(s, {.agencia = 5, .conta = 12});
  QStringList r = remessa::ProblemasFavorecido(s, {.agencia = 5, .matricula = 6});
  const auto junta = [&r](const QString& m) {
    if (!m.isEmpty()) r << m;
  };
  // The operation takes the account's first positions: three with "000", four otherwise.
  const QString op = operacaoSIACC(campoDe(s, "BANCO_OPERACAO"));
  junta(remessa::ProblemaDigitos(QStringLiteral("operação"), op, 4));
  if (const QString m = remessa::ProblemaDigitos(QStringLiteral("conta"), campoDe(s, "BANCO_CONTA"),
                                                 op == u"000" ? 9 : 8);
      !m.isEmpty())
    r << m + QStringLiteral(" com a operação \"%1\"").arg(op);
  return r;
}

QString nsaInvalido(const Remessa& r) {
  bool ok = false;
  const QString nsa = r.nsa.trimmed().rightJustified(6, u'0');
  const int n = nsa.toInt(&ok);
  return !ok || n <= 0 || nsa.size() > 6 ? MensagemNSA() : QString();
}

// The company fields both headers carry.
void preencheEmpresa(Registro& reg, const Remessa& r) {
  const auto col = [&r](const char* c) { return r.convenio(QString::fromLatin1(c)); };
  reg.numero(kBanco, col("EMPRESA_BANCO_CODIGO"))
      .numero(kCnpj, col("EMPRESA_CNPJ"))
      .numero(kConvenio, col("EMPRESA_NUMEROCONVENIO"))
      .numero(kAgencia, col("AGENCIA"))
      .texto(kAgenciaDv, col("AGENCIA_DIGITO"))
      .numero(kConta, col("CONTACORRENTE"))
      .texto(kContaDv, col("CONTACORRENTE_DIGITO"))
      .texto(kEmpresa, col("EMPRESA"));
}

}  // namespace

std::function<QString(const QString&)> ColunasDe(const bd::Linha& convenio) {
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
const Layout& SegmentoB(Perfil) {
  static const Layout l = montaSegmentoB();
  return l;
}
const Layout& TrailerLote(Perfil p) {
  return porPerfil<montaTrailerLote>(p);
}
const Layout& TrailerArquivo(Perfil) {
  static const Layout l = montaTrailerArquivo();
  return l;
}

EnderecoFixo EnderecoSIACC(const QString& pasta) {
  IniWindows ini;
  ini.carregar(QDir(pasta).filePath(QStringLiteral("clientes.ini")));
  const QString secao = QStringLiteral("bancos");
  const auto le = [&](const char* chave) {
    return ini.lerTexto(secao, kChaveSIACC + QString::fromLatin1(chave));
  };
  return {le("logradouro"), le("numero"), le("bairro"), le("cidade"), le("cep")};
}

QString RecusaEnderecoSIACC(const EnderecoFixo& e) {
  const auto digitos = [](const QString& v) { return !v.isEmpty() && SomenteNumeros(v) == v; };
  QStringList chaves;
  if (!digitos(e.numero.trimmed())) chaves << kChaveSIACC + QStringLiteral("numero");
  QString cep = e.cep.trimmed();
  if (cep.size() == 9 && cep[5] == u'-') cep.remove(5, 1);
  if (!digitos(cep) || cep.size() != 8) chaves << kChaveSIACC + QStringLiteral("cep");
  if (chaves.isEmpty()) return {};
  return QStringLiteral(
             "Atenção, arquivo não gerado: informe em números, na seção [bancos] do "
             "clientes.ini, o endereço do segmento B do SIACC 240: ") +
         chaves.join(QStringLiteral(", "));
}

QString ContaSIACC(const QString& operacao, const QString& conta) {
  const QString op = operacaoSIACC(operacao);
  const QString c = DigitosPreenchidos(conta, 12);
  if (op == u"000") return (op + c.mid(3, 9)).rightJustified(12, u'0');
  return (op.rightJustified(4, u'0') + c.mid(4, 8)).rightJustified(12, u'0');
}

QString NomeArquivoCaixa(const QString& nsa, const QDate& geracao) {
  return QStringLiteral("FOL_") + geracao.toString(QStringLiteral("ddMMyyyy")) + u'_' + nsa +
         QStringLiteral(".REM");
}

QString MensagemNSA() {
  return QStringLiteral(
      "Atenção, procedimento cancelado! Informe NSA - Número Sequencial do Arquivo");
}

namespace {

QString ufDe(const Remessa& r) {
  return r.uf.trimmed().isEmpty() ? QStringLiteral("AL") : r.uf.trimmed();
}

QString colunaDe(const Remessa& r, const char* coluna) {
  return r.convenio(QString::fromLatin1(coluna));
}

void escreveHeaders(ArquivoRegistros& arquivo, const Remessa& r, const QString& nsa) {
  const Perfil p = r.perfil;
  const auto col = [&r](const char* c) { return colunaDe(r, c); };
  Registro h(HeaderArquivo(p), {});
  preencheEmpresa(h, r);
  h.data(kGeracao, r.geracao).data(kHoraGeracao, r.geracao);
  if (p == Perfil::BancoDoBrasil)
    h.texto(kNomeBanco, col("EMPRESA_BANCO"));
  else
    h.numero(kNsa, nsa);
  arquivo.escrever(h);

  Registro hl(HeaderLote(p), {});
  preencheEmpresa(hl, r);
  if (p == Perfil::CaixaNSGD)
    hl.numero(kTipoCompromisso, col("TIPO_COMPROMISSO"))
        .numero(kCodigoCompromisso, col("CODIGO_COMPROMISSO"));
  hl.texto(kLogradouro, col("EMPRESA_ENDERECO"))
      .texto(kNumero, col("EMPRESA_NUMERO"))
      .texto(kBairro, col("EMPRESA_BAIRRO"))
      .texto(kCidade, col("EMPRESA_CIDADE"))
      .numero(kCep, col("EMPRESA_CEP1"))
      .numero(kSufixoCep, col("EMPRESA_CEP2"))
      .texto(kUf, ufDe(r));
  arquivo.escrever(hl);
}

// Zero-filled on the left.
QString zeros(const QString& v, int n) {
  return v.trimmed().rightJustified(n, u'0');
}

// Segment B with what is the same for every employee: the agreement's address, or for
// SIACC 240 the installation's, right-aligned.
Registro segmentoBBase(const Remessa& r) {
  const auto col = [&r](const char* c) { return colunaDe(r, c); };
  QString rua = col("EMPRESA_ENDERECO"), numero = col("EMPRESA_NUMERO"),
          bairro = col("EMPRESA_BAIRRO"), cidade = col("EMPRESA_CIDADE"),
          cep1 = col("EMPRESA_CEP1"), cep2 = col("EMPRESA_CEP2");
  if (r.perfil == Perfil::CaixaSIACC240) {
    const EnderecoFixo& e = r.endereco;
    const QString cep = SomenteNumeros(e.cep);
    rua = e.logradouro.trimmed().rightJustified(30, u' ');
    numero = e.numero;
    bairro = e.bairro.trimmed().rightJustified(15, u' ');
    cidade = e.cidade.trimmed().rightJustified(20, u' ');
    cep1 = cep.left(5);
    cep2 = cep.mid(5, 3);
  }
  Registro b(SegmentoB(r.perfil), {});
  b.numero(kBanco, col("EMPRESA_BANCO_CODIGO"))
      .texto(kLogradouro, rua)
      .texto(kNumero, zeros(numero, 5))
      .texto(kBairro, bairro)
      .texto(kCidade, cidade)
      .numero(kCep, zeros(cep1, 5))
      .numero(kSufixoCep, zeros(cep2, 3))
      .texto(kUf, ufDe(r))
      .data(kVencimento, r.pagamento);
  return b;
}

// The employee's fields of segment A.
void preencheFavorecido(Registro& a, Perfil p, const bd::Linha& s) {
  const QString conta = campoDe(s, "BANCO_CONTA").trimmed();
  a.numero(kAgenciaFavorecido, campoDe(s, "BANCO_AGENCIA").trimmed())
      .texto(kAgenciaDvFavorecido, remessa::DigitoOuZero(campoDe(s, "BANCO_AGENCIA_DIGITO")))
      .numero(kContaFavorecido,
              p == Perfil::CaixaSIACC240 ? ContaSIACC(campoDe(s, "BANCO_OPERACAO"), conta) : conta)
      .texto(kContaDvFavorecido, remessa::DigitoOuZero(campoDe(s, "BANCO_CONTA_DIGITO")))
      .texto(kNomeFavorecido, campoDe(s, "NOME"))
      .texto(kDocumento, documento(p, campoDe(s, "COD_FUNCIONARIO").trimmed()));
}

struct Totais {
  qint64 detalhes = 0;
  Dinheiro soma;
};

// The detail records of every employee, in the selection's order.
Totais escreveDetalhes(ArquivoRegistros& arquivo, const Remessa& r) {
  const Perfil p = r.perfil;
  const QString banco = colunaDe(r, "EMPRESA_BANCO_CODIGO");
  Registro a(SegmentoA(p), {});
  a.numero(kBanco, banco).numero(kBancoFavorecido, banco).data(kPagamento, r.pagamento);
  if (p == Perfil::BancoDoBrasil)
    a.texto(kInformacao, QStringLiteral("Salario ") + r.mes + u'/' + r.ano);
  Registro b = segmentoBBase(r);
  Totais t;
  QStringList recusados;
  for (const bd::Linha& s : r.selecao) {
    const Dinheiro liquido = s["LIQUIDO"].dinheiro();
    t.soma += liquido;
    try {
      preencheFavorecido(a, p, s);
      a.numero(kSequenciaLote, ++t.detalhes).valor(kValor, liquido);
      arquivo.escrever(a);
      if (p == Perfil::BancoDoBrasil) continue;
      b.numero(kSequenciaLote, ++t.detalhes)
          .numero(kCpf, DigitosCpf(campoDe(s, "CPF")))
          .valor(kValorDocumento, liquido);
      arquivo.escrever(b);
    } catch (const ErroArquivo& e) {
      // Whose record it is, for the clerk to correct; the others are still looked at.
      recusados << remessa::NoServidor(campoDe(s, "COD_FUNCIONARIO"), campoDe(s, "NOME"),
                                       e.texto());
    }
  }
  if (!recusados.isEmpty()) throw ErroArquivo(recusados.join(u'\n'));
  return t;
}

}  // namespace

QString Recusa(const Remessa& r) {
  const Perfil p = r.perfil;
  if (caixa(p))
    if (const QString m = nsaInvalido(r); !m.isEmpty()) return m;
  if (const QString m = recusaConvenio(r); !m.isEmpty()) return m;
  if (p == Perfil::CaixaSIACC240)
    if (const QString m = RecusaEnderecoSIACC(r.endereco); !m.isEmpty()) return m;
  // Segment B carries the CPF.
  const QString cpf = p == Perfil::BancoDoBrasil
                          ? QString()
                          : RecusaCpf(r.selecao, QStringLiteral("COD_FUNCIONARIO"),
                                      QStringLiteral("NOME"), QStringLiteral("CPF"));
  return remessa::JuntaRecusas(
      {cpf, remessa::RecusaServidores(
                r.selecao, QStringLiteral("COD_FUNCIONARIO"), QStringLiteral("NOME"),
                [p](const bd::Linha& s) { return problemasFavorecido(p, s); })});
}

void Escreve(ArquivoRegistros& arquivo, const Remessa& r) {
  const Perfil p = r.perfil;
  if (const QString m = Recusa(r); !m.isEmpty()) throw ErroArquivo(m);
  const QString nsa = caixa(p) ? r.nsa.trimmed().rightJustified(6, u'0') : QString();
  escreveHeaders(arquivo, r, nsa);
  const Totais t = escreveDetalhes(arquivo, r);
  // The counts and the sum come from the records written.
  const QString banco = colunaDe(r, "EMPRESA_BANCO_CODIGO");
  Registro tl(TrailerLote(p), {});
  tl.numero(kBanco, banco).numero(kRegistrosLote, t.detalhes + 2).valor(kTotal, t.soma);
  arquivo.escrever(tl);
  Registro ta(TrailerArquivo(p), {});
  ta.numero(kBanco, banco).numero(kRegistrosArquivo, t.detalhes + 4);
  arquivo.escrever(ta);
}

ResultadoArquivo Grava(const QString& caminho, const Remessa& r) {
  return gravaArquivo(caminho, [&r](ArquivoRegistros& a) { Escreve(a, r); });
}

}  // namespace cnab240
