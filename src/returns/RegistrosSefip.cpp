#include "returns/RegistrosSefip.h"

#include <algorithm>

#include "app/dados/uArredondamento.h"

namespace sefip {

using arquivos::Campo;
using arquivos::Excesso;
using arquivos::fixoNumero;
using arquivos::fixoTexto;
using arquivos::Layout;
using arquivos::Natureza;
using arquivos::Preenchimento;
using arquivos::Registro;

namespace {

const QString kData = QStringLiteral("ddMMyyyy");

// Field names, one source for the layouts and the builders; the messages name the values by
// them ("CEP do responsável "57051-00" deve ter 8 dígitos").
namespace f {
const QString cnpj = QStringLiteral("CNPJ do órgão");
const QString tipoResp = QStringLiteral("Tipo de inscrição do responsável");
const QString inscResp = QStringLiteral("Número de inscrição do responsável");
const QString nomeResp = QStringLiteral("Nome do responsável");
const QString contato = QStringLiteral("Nome do contato do responsável");
const QString endResp = QStringLiteral("Endereço do responsável");
const QString bairroResp = QStringLiteral("Bairro do responsável");
const QString cepResp = QStringLiteral("CEP do responsável");
const QString cidadeResp = QStringLiteral("Nome da cidade do responsável");
const QString ufResp = QStringLiteral("UF do responsável");
const QString foneResp = QStringLiteral("Telefone do responsável");
const QString emailResp = QStringLiteral("E-mail do responsável");
const QString competencia = QStringLiteral("Competência");
const QString indFgts = QStringLiteral("Indicador de recolhimento FGTS");
const QString modalidade = QStringLiteral("Modalidade do arquivo");
const QString dataFgts = QStringLiteral("Data de recolhimento do FGTS");
const QString indPrev = QStringLiteral("Indicador de recolhimento da Previdência");
const QString dataPrev = QStringLiteral("Data de recolhimento da Previdência");
const QString tipoResp2 = QStringLiteral("Tipo de inscrição do responsável (repetido)");
const QString inscResp2 = QStringLiteral("Número de inscrição do responsável (repetido)");
const QString empresa = QStringLiteral("Nome da empresa");
const QString endereco = QStringLiteral("Endereço da empresa");
const QString bairro = QStringLiteral("Bairro da empresa");
const QString cep = QStringLiteral("CEP da empresa");
const QString cidade = QStringLiteral("Nome da cidade da empresa");
const QString uf = QStringLiteral("UF da empresa");
const QString fone = QStringLiteral("Telefone da empresa");
const QString cnae = QStringLiteral("CNAE");
const QString alteraCnae = QStringLiteral("Alteração do CNAE");
const QString rat = QStringLiteral("RAT");
const QString fpas = QStringLiteral("FPAS");
const QString familia = QStringLiteral("Salário-família");
const QString maternidade = QStringLiteral("Salário-maternidade");
const QString pis = QStringLiteral("PIS");
// The dates of the bond as arquivos::ProblemasDatas names them, so that a missing one is
// named once.
const QString admissao = QStringLiteral("data de admissão");
const QString categoria = QStringLiteral("Código da categoria SEFIP");
const QString nome = QStringLiteral("Nome do trabalhador");
const QString matricula = QStringLiteral("Matrícula");
const QString carteira = QStringLiteral("Número da carteira de trabalho");
const QString serie = QStringLiteral("Série da carteira de trabalho");
const QString opcao = QStringLiteral("Data de opção do FGTS");
const QString nascimento = QStringLiteral("data de nascimento");
const QString cbo = QStringLiteral("CBO");
const QString remuneracao = QStringLiteral("Remuneração sem 13º");
const QString decimo = QStringLiteral("Remuneração 13º");
const QString ocorrencia = QStringLiteral("Ocorrência");
const QString baseDecimo = QStringLiteral("Base de cálculo 13º");
const QString movimento = QStringLiteral("Código de movimentação");
const QString dataMovimento = QStringLiteral("Data de movimentação");
}  // namespace f

// What the amounts are of, as a refusal names them.
namespace de {
const arquivos::Referente familia =
    arquivos::Referente::Total(QStringLiteral("salário-família do mês"));
const arquivos::Referente maternidade =
    arquivos::Referente::Total(QStringLiteral("salário-maternidade do mês"));
const arquivos::Referente base = arquivos::Referente::Total(QStringLiteral("base de remuneração"));
const arquivos::Referente decimo = arquivos::Referente::Total(QStringLiteral("13º salário do mês"));
}  // namespace de

Campo t(const QString& nome, int inicio, int tamanho, bool semAcentos = false) {
  return arquivos::texto(nome, inicio, tamanho, Excesso::Padrao, semAcentos);
}
Campo exato(const QString& nome, int inicio, int tamanho) {
  return arquivos::texto(nome, inicio, tamanho, Excesso::Exato);
}
// A name or an address: printable ASCII without accents, in upper case, without leading or
// trailing blanks and with single blanks between words; cut to the field.
Campo maiusculo(const QString& nome, int inicio, int tamanho, Natureza natureza) {
  return t(nome, inicio, tamanho, true).de(natureza).emMaiusculas().simplificada();
}
// Digits right-aligned in blanks.
Campo digitosABrancos(const QString& nome, int inicio, int tamanho, Natureza natureza) {
  const Campo c = arquivos::preenchido(t(nome, inicio, tamanho), Preenchimento::BrancosAEsquerda);
  return natureza == Natureza::Nenhuma ? c : c.de(natureza);
}
Campo data(const QString& nome, int inicio) {
  return arquivos::data(nome, inicio, 8, kData).de(Natureza::Data);
}
Campo fim() {
  return fixoTexto(360, 1, QStringLiteral("*"));
}

// The header of the responsible: its inscription is read by the kind its type says (Nenhuma:
// a type none of the register's, which the writer names and which keeps the file from being
// written).
Layout novo00(Natureza inscricao) {
  const QString nome = inscricao == Natureza::Nenhuma
                           ? QStringLiteral("SEFIP 00")
                           : QStringLiteral("SEFIP 00 (%1)").arg(arquivos::Rotulo(inscricao));
  // The inscription's second place carries the first one's reading: a wrong one is named once.
  Campo segunda = digitosABrancos(f::inscResp2, 328, 14, inscricao);
  if (inscricao != Natureza::Nenhuma) segunda = segunda.opcional();
  return Layout(nome, kTamanhoRegistro,
                {fixoTexto(1, 2, QStringLiteral("00")),
                 fixoTexto(3, 51),
                 fixoTexto(54, 1, QStringLiteral("1")),
                 t(f::tipoResp, 55, 1),
                 digitosABrancos(f::inscResp, 56, 14, inscricao),
                 maiusculo(f::nomeResp, 70, 30, Natureza::Nome),
                 maiusculo(f::contato, 100, 20, Natureza::Nome),
                 maiusculo(f::endResp, 120, 50, Natureza::Texto),
                 maiusculo(f::bairroResp, 170, 20, Natureza::Texto),
                 arquivos::numero(f::cepResp, 190, 8).de(Natureza::Cep),
                 maiusculo(f::cidadeResp, 198, 20, Natureza::Texto),
                 t(f::ufResp, 218, 2),
                 digitosABrancos(f::foneResp, 220, 12, Natureza::Telefone).opcional(),
                 t(f::emailResp, 232, 60, true).de(Natureza::Texto),
                 exato(f::competencia, 292, 6),
                 fixoTexto(298, 3, kCodigoRecolhimento),
                 t(f::indFgts, 301, 1),
                 t(f::modalidade, 302, 1),
                 exato(f::dataFgts, 303, 8),
                 t(f::indPrev, 311, 1),
                 exato(f::dataPrev, 312, 8),
                 fixoTexto(320, 7),
                 t(f::tipoResp2, 327, 1),
                 segunda,
                 fixoTexto(342, 18),
                 fim()});
}

const retornos::LeiautesDaInscricao& layout00s() {
  static const retornos::LeiautesDaInscricao l(novo00);
  return l;
}

const Layout& layout00(Natureza inscricao) {
  return layout00s().de(inscricao);
}

// The body's CNPJ where every record but the header takes it: digits right-aligned in blanks.
Campo cnpj() {
  return digitosABrancos(f::cnpj, 4, 14, Natureza::Cnpj);
}

const Layout& layout10() {
  static const Layout l(
      QStringLiteral("SEFIP 10"), kTamanhoRegistro,
      {fixoTexto(1, 2, QStringLiteral("10")), fixoTexto(3, 1, QStringLiteral("1")), cnpj(),
       fixoNumero(18, 36), maiusculo(f::empresa, 54, 40, Natureza::Nome),
       maiusculo(f::endereco, 94, 50, Natureza::Texto),
       maiusculo(f::bairro, 144, 20, Natureza::Texto),
       arquivos::numero(f::cep, 164, 8).de(Natureza::Cep),
       maiusculo(f::cidade, 172, 20, Natureza::Texto), t(f::uf, 192, 2),
       digitosABrancos(f::fone, 194, 12, Natureza::Telefone).opcional(),
       fixoTexto(206, 1, QStringLiteral("N")), arquivos::numero(f::cnae, 207, 7).de(Natureza::Cnae),
       t(f::alteraCnae, 214, 1), exato(f::rat, 215, 2), fixoTexto(217, 1, QStringLiteral("0")),
       fixoTexto(218, 1, QStringLiteral("1")),
       // The code that begins the register's choice ("582 - PADRÃO ...").
       t(f::fpas, 219, 3), fixoNumero(222, 4, QStringLiteral("0000")),
       fixoTexto(226, 4, kCodigoGps), fixoTexto(230, 5), arquivos::valor(f::familia, 235, 15),
       arquivos::valor(f::maternidade, 250, 15), fixoNumero(265, 15),
       fixoTexto(280, 1, QStringLiteral("0")), fixoNumero(281, 14), fixoTexto(295, 3),
       fixoTexto(298, 4), fixoTexto(302, 9), fixoNumero(311, 45), fixoTexto(356, 4), fim()});
  return l;
}

const Layout& layout12() {
  static const Layout l(QStringLiteral("SEFIP 12"), kTamanhoRegistro,
                        {fixoTexto(1, 2, QStringLiteral("12")),
                         fixoTexto(3, 1, QStringLiteral("1")),
                         cnpj(),
                         fixoNumero(18, 36),
                         fixoNumero(54, 15),
                         fixoNumero(69, 15),
                         fixoTexto(84, 1),
                         fixoNumero(85, 15),
                         fixoNumero(100, 15),
                         fixoTexto(115, 11),
                         fixoTexto(126, 4),
                         fixoTexto(130, 5),
                         fixoTexto(135, 6),
                         fixoTexto(141, 6),
                         fixoNumero(147, 15),
                         fixoTexto(162, 6),
                         fixoTexto(168, 6),
                         fixoNumero(174, 135),
                         fixoNumero(309, 45),
                         fixoTexto(354, 6),
                         fim()});
  return l;
}

// Positions 33-123 of the worker records 30 and 32: the worker as the file identifies him.
QVector<Campo> doTrabalhador() {
  return {arquivos::numero(f::pis, 33, 11).de(Natureza::Pis).chaveDaPessoa(), data(f::admissao, 44),
          // The code that begins the register's choice ("01 - EMPREGADO"), two digits.
          arquivos::numero(f::categoria, 52, 2), maiusculo(f::nome, 54, 70, Natureza::Nome)};
}

const Layout& layout30() {
  static const Layout l = [] {
    QVector<Campo> c{fixoTexto(1, 2, QStringLiteral("30")), fixoTexto(3, 1, QStringLiteral("1")),
                     cnpj(), fixoTexto(18, 1), fixoTexto(19, 14)};
    c += doTrabalhador();
    // The work card's number and series: their digits, zero-filled; blanks when there is none.
    const auto carteira = [](const QString& nome, int inicio, int tamanho) {
      return arquivos::preenchido(t(nome, inicio, tamanho), Preenchimento::ZerosAEsquerda)
          .de(Natureza::Matricula)
          .opcional();
    };
    c += {arquivos::numero(f::matricula, 124, 11).de(Natureza::Matricula),
          carteira(f::carteira, 135, 7), carteira(f::serie, 142, 5), exato(f::opcao, 147, 8),
          data(f::nascimento, 155),
          // "0" and the CBO's first four digits; zeros without one.
          arquivos::numero(f::cbo, 163, 5).de(Natureza::Cbo).parte(0, 4).opcional(),
          arquivos::valor(f::remuneracao, 168, 15), arquivos::valor(f::decimo, 183, 15),
          fixoTexto(198, 2),
          arquivos::preenchido(t(f::ocorrencia, 200, 2), Preenchimento::BrancosAEsquerda),
          fixoNumero(202, 15), fixoNumero(217, 15), arquivos::valor(f::baseDecimo, 232, 15),
          fixoNumero(247, 15), fixoTexto(262, 98), fim()};
    return Layout(QStringLiteral("SEFIP 30"), kTamanhoRegistro, c);
  }();
  return l;
}

const Layout& layout32() {
  static const Layout l = [] {
    QVector<Campo> c{fixoTexto(1, 2, QStringLiteral("32")), fixoTexto(3, 1, QStringLiteral("1")),
                     cnpj(), fixoTexto(18, 1), fixoTexto(19, 14)};
    c += doTrabalhador();
    c += {t(f::movimento, 124, 2), data(f::dataMovimento, 126), fixoTexto(134, 1),
          fixoTexto(135, 225), fim()};
    return Layout(QStringLiteral("SEFIP 32"), kTamanhoRegistro, c);
  }();
  return l;
}

const Layout& layout90() {
  static const Layout l(QStringLiteral("SEFIP 90"), kTamanhoRegistro,
                        {fixoTexto(1, 2, QStringLiteral("90")), fixoTexto(3, 51, QString(51, u'9')),
                         fixoTexto(54, 306), fim()});
  return l;
}

QString dataOuBrancos(const QDate& d) {
  return d.isValid() ? d.toString(kData) : QString(8, u' ');
}

// The fields shared by the worker records 30 and 32.
void trabalhador(Registro& r, const Orgao& o, const Trabalhador& t) {
  r.texto(f::cnpj, o.cnpj, DonoOrgao())
      .texto(f::pis, t.pis)
      .data(f::admissao, t.admissao)
      .texto(f::categoria, CodigoDaCategoria(t.categoria))
      .texto(f::nome, t.nome);
}

}  // namespace

const QVector<retornos::TipoDeInscricao>& TiposDeInscricao() {
  return arquivos::TiposDeInscricao(QStringLiteral("TIPO_INSC_RESPONSAVEL_SEFIP"));
}

arquivos::Dono DonoOrgao() {
  return arquivos::Dono::Cadastro(QStringLiteral("Órgão Público"));
}

arquivos::Dono DonoResponsavel() {
  return arquivos::Dono::Cadastro(QStringLiteral("Órgão Público, aba Responsável SEFIP"));
}

arquivos::Dono DonoTrabalhador(const Trabalhador& t) {
  return arquivos::Dono::Servidor(t.idServidor, t.nome);
}

bool RatCabe(const bd::Decimal& aliquota) {
  const bd::Decimal d = bd::ComCasas(aliquota, 2);
  return d.mantissa >= 0 && d.mantissa < 1000;
}

QString RatDigitos(const bd::Decimal& aliquota) {
  const std::int64_t m = bd::ComCasas(aliquota, 2).mantissa;
  return QString::number(m / 100 % 10) + QString::number(m / 10 % 10);
}

bool SemCarteira(const QString& categoria) {
  static const QStringList codigos{QStringLiteral("12"), QStringLiteral("19"), QStringLiteral("20"),
                                   QStringLiteral("21")};
  return codigos.contains(CodigoDaCategoria(categoria));
}

bool ComOpcaoFgts(const QString& categoria) {
  static const QStringList codigos{QStringLiteral("01"), QStringLiteral("03"),
                                   QStringLiteral("04"), QStringLiteral("05"),
                                   QStringLiteral("06"), QStringLiteral("07")};
  return codigos.contains(CodigoDaCategoria(categoria));
}

QString CodigoDaEscolha(const QString& escolha) {
  const qsizetype traco = escolha.indexOf(u'-');
  return QStringView(escolha).left(traco < 0 ? escolha.size() : traco).trimmed().toString();
}

namespace {
bool soDigitos(const QString& codigo) {
  return !codigo.isEmpty() && std::all_of(codigo.cbegin(), codigo.cend(),
                                          [](QChar c) { return c >= u'0' && c <= u'9'; });
}
}  // namespace

QString CodigoDaCategoria(const QString& categoria) {
  const QString codigo = CodigoDaEscolha(categoria);
  return soDigitos(codigo) ? codigo.rightJustified(2, u'0') : codigo;
}

QString ProblemaDoFpas(const QString& fpas) {
  const QString codigo = CodigoDaEscolha(fpas);
  if (codigo.isEmpty()) return arquivos::NaoInformado(f::fpas);
  if (codigo.size() != 3 || !soDigitos(codigo))
    return QStringLiteral("%1 \"%2\" inválido")
        .arg(f::fpas, arquivos::SemControles(fpas).trimmed());
  return {};
}

QString ProblemaDaCategoria(const QString& categoria) {
  if (arquivos::SemControles(categoria).trimmed().isEmpty())
    return arquivos::NaoInformado(f::categoria);
  return {};
}

namespace {

// The register's code against the file's: a code of digits is one number however many zeros
// lead it ("0115" is 115).
bool mesmoCodigo(const QString& codigo, const QString& doArquivo) {
  if (soDigitos(codigo)) return codigo.toLongLong() == doArquivo.toLongLong();
  return codigo == doArquivo;
}

QString divergencia(const QString& campo, const QString& escolha, const QString& doArquivo,
                    const QString& oQueE) {
  const QString codigo = CodigoDaEscolha(arquivos::SemControles(escolha));
  if (codigo.isEmpty() || mesmoCodigo(codigo, doArquivo)) return {};
  return QStringLiteral(
             "o cadastro do órgão diz %1 \"%2\"; o arquivo declara %3 (%4), o único que o "
             "sistema gera: se o código é outro, corrija-o no programa SEFIP; se é %3, corrija o "
             "cadastro")
      .arg(campo, codigo, doArquivo, oQueE);
}

}  // namespace

QStringList CodigosDoOrgaoNaoDeclarados(const Orgao& o) {
  QStringList r;
  for (const QString& d :
       {divergencia(QStringLiteral("Código de Recolhimento"), o.codigoRecolhimento,
                    kCodigoRecolhimento,
                    QStringLiteral("recolhimento ao FGTS e informações à Previdência Social")),
        divergencia(QStringLiteral("Código GPS"), o.codigoGps, kCodigoGps,
                    QStringLiteral("código de pagamento da GPS"))})
    if (!d.isEmpty()) r << d;
  return r;
}

QString OcorrenciaSemValorDescontado(const QString& ocorrencia) {
  static const QStringList multiplos{QStringLiteral("05"), QStringLiteral("06"),
                                     QStringLiteral("07"), QStringLiteral("08")};
  const QString codigo = CodigoDaCategoria(arquivos::SemControles(ocorrencia));
  if (!multiplos.contains(codigo)) return {};
  return QStringLiteral(
             "ocorrência \"%1\" no cadastro (trabalhador com mais de um vínculo): o arquivo "
             "declara 0,00 de valor descontado do segurado, que a SEFIP pede nessa ocorrência; "
             "informe no programa SEFIP o INSS descontado dele")
      .arg(codigo);
}

Registro Monta00(const Orgao& o, const Cabecalho& c, const Periodo& periodo, Forma forma) {
  const auto inscricao =
      retornos::NaturezaDaInscricao(o.tipoInscricaoResponsavel, TiposDeInscricao());
  const Layout& l = layout00(inscricao.value_or(Natureza::Nenhuma));
  const bool fgtsEmAtraso = c.fgts == u'2' || c.fgts == u'3';
  Registro r(l, DonoResponsavel());
  const QString tipo = retornos::CodigoDoTipo(o.tipoInscricaoResponsavel);
  r.texto(f::tipoResp, tipo)
      .texto(f::inscResp, o.inscricaoResponsavel)
      .texto(f::nomeResp, o.nomeResponsavel)
      .texto(f::contato, o.contatoResponsavel)
      .texto(f::endResp, o.enderecoResponsavel)
      .texto(f::bairroResp, o.bairroResponsavel)
      .texto(f::cepResp, o.cepResponsavel)
      .texto(f::cidadeResp, o.cidadeResponsavel)
      .texto(f::ufResp, o.ufResponsavel)
      .texto(f::foneResp, o.telefoneResponsavel)
      .texto(f::emailResp, o.emailResponsavel)
      .texto(f::competencia, periodo.aaaa() + periodo.mm())
      .texto(f::indFgts, forma == Forma::Decimo ? QString(u' ') : QString(c.fgts))
      .texto(f::modalidade, QString(c.modalidade))
      .texto(f::dataFgts, fgtsEmAtraso ? dataOuBrancos(c.dataFgts) : QString(8, u' '))
      .texto(f::indPrev, QString(c.previdencia))
      .texto(f::dataPrev,
             c.previdencia == u'2' ? dataOuBrancos(c.dataPrevidencia) : QString(8, u' '))
      .texto(f::tipoResp2, tipo)
      .texto(f::inscResp2, inscricao ? arquivos::Le(*inscricao, o.inscricaoResponsavel).valor
                                     : o.inscricaoResponsavel);
  return r;
}

Registro Monta10(const Orgao& o, Forma forma, Dinheiro salarioFamilia, Dinheiro maternidade) {
  const bool decimo = forma == Forma::Decimo;
  Registro r(layout10(), DonoOrgao());
  r.texto(f::cnpj, o.cnpj)
      .texto(f::empresa, o.nomeEmpresa)
      .texto(f::endereco, o.endereco)
      .texto(f::bairro, o.bairro)
      .texto(f::cep, o.cep)
      .texto(f::cidade, o.cidade)
      .texto(f::uf, o.uf)
      .texto(f::fone, o.telefone)
      .texto(f::cnae, o.cnae)
      .texto(f::alteraCnae, forma == Forma::Mensal ? QStringLiteral("A") : QStringLiteral("N"))
      .texto(f::rat, o.rat)
      .texto(f::fpas, CodigoDaEscolha(o.fpas))
      .valor(f::familia, decimo ? Dinheiro{} : salarioFamilia, de::familia)
      .valor(f::maternidade, decimo ? Dinheiro{} : maternidade, de::maternidade);
  return r;
}

Registro Monta12(const Orgao& o) {
  Registro r(layout12(), DonoOrgao());
  r.texto(f::cnpj, o.cnpj);
  return r;
}

Registro Monta30(const Orgao& o, const Trabalhador& t, Forma forma) {
  const bool decimo = forma == Forma::Decimo;
  const bool semCarteira = SemCarteira(t.categoria);
  Registro r(layout30(), DonoTrabalhador(t));
  trabalhador(r, o, t);
  r.texto(f::matricula, t.idServidor)
      .texto(f::carteira, semCarteira ? QString() : t.carteira)
      .texto(f::serie, semCarteira ? QString() : t.serie)
      .texto(f::opcao, ComOpcaoFgts(t.categoria) ? dataOuBrancos(t.opcaoFgts) : QString(8, u' '))
      .data(f::nascimento, t.nascimento)
      .texto(f::cbo, t.cbo)
      .valor(f::remuneracao, decimo ? Dinheiro{} : t.base, de::base)
      .valor(f::decimo, decimo ? Dinheiro{} : t.decimo, de::decimo)
      .texto(f::ocorrencia, t.ocorrencia)
      .valor(f::baseDecimo, decimo ? t.base : Dinheiro{}, de::base);
  for (const arquivos::Parcela& p : t.parcelas)
    r.parcela(decimo ? f::baseDecimo : f::remuneracao, p.valor, p.origem);
  return r;
}

Registro Monta32(const Orgao& o, const Trabalhador& t, const QString& codigo, const QDate& data) {
  Registro r(layout32(), DonoTrabalhador(t));
  trabalhador(r, o, t);
  r.texto(f::movimento, codigo).data(f::dataMovimento, data);
  return r;
}

Registro Monta90() {
  return Registro(layout90(), {});
}

QString Registro00(const Orgao& o, const Cabecalho& c, const Periodo& periodo, Forma forma) {
  return Monta00(o, c, periodo, forma).montar();
}

QString Registro10(const Orgao& o, Forma forma, Dinheiro salarioFamilia, Dinheiro maternidade) {
  return Monta10(o, forma, salarioFamilia, maternidade).montar();
}

QString Registro12(const Orgao& o) {
  return Monta12(o).montar();
}

QString Registro30(const Orgao& o, const Trabalhador& t, Forma forma) {
  return Monta30(o, t, forma).montar();
}

QString Registro32(const Orgao& o, const Trabalhador& t, const QString& codigo, const QDate& data) {
  return Monta32(o, t, codigo, data).montar();
}

QString Registro90() {
  return Monta90().montar();
}

arquivos::Catalogo Leiautes() {
  arquivos::Catalogo c;
  for (const Layout* l :
       layout00s().comNatureza() +
           QVector<const Layout*>{&layout10(), &layout12(), &layout30(), &layout32(), &layout90()})
    c.append({kNomeArquivo, l, nullptr});
  return c;
}

}  // namespace sefip
