#include "returns/RegistrosSefip.h"

#include "app/arquivos/RegistroFixo.h"
#include "app/arquivos/TextoAscii.h"
#include "app/dados/uArredondamento.h"
#include "app/nucleo/uGlobalRotinas.h"

namespace sefip {

using arquivos::Excesso;
using arquivos::fixoNumero;
using arquivos::fixoTexto;
using arquivos::Layout;
using arquivos::Registro;

namespace {

const QString kData = QStringLiteral("ddMMyyyy");

// Field names, one source for the layouts and the builders.
namespace f {
const QString cnpj = QStringLiteral("CNPJ da empresa");
const QString tipoResp = QStringLiteral("Tipo de inscrição do responsável");
const QString inscResp = QStringLiteral("Inscrição do responsável");
const QString nomeResp = QStringLiteral("Nome do responsável");
const QString contato = QStringLiteral("Contato do responsável");
const QString endResp = QStringLiteral("Endereço do responsável");
const QString bairroResp = QStringLiteral("Bairro do responsável");
const QString cepResp = QStringLiteral("CEP do responsável");
const QString cidadeResp = QStringLiteral("Cidade do responsável");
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
const QString inscResp2 = QStringLiteral("Inscrição do responsável (repetida)");
const QString empresa = QStringLiteral("Nome da empresa");
const QString endereco = QStringLiteral("Endereço da empresa");
const QString bairro = QStringLiteral("Bairro da empresa");
const QString cep = QStringLiteral("CEP da empresa");
const QString cidade = QStringLiteral("Cidade da empresa");
const QString uf = QStringLiteral("UF da empresa");
const QString fone = QStringLiteral("Telefone da empresa");
const QString cnae = QStringLiteral("CNAE");
const QString alteraCnae = QStringLiteral("Alteração do CNAE");
const QString rat = QStringLiteral("RAT");
const QString fpas = QStringLiteral("FPAS");
const QString familia = QStringLiteral("Salário-família");
const QString maternidade = QStringLiteral("Salário-maternidade");
const QString pis = QStringLiteral("PIS/PASEP");
const QString admissao = QStringLiteral("Data de admissão");
const QString categoria = QStringLiteral("Categoria");
const QString nome = QStringLiteral("Nome do trabalhador");
const QString matricula = QStringLiteral("Matrícula");
const QString carteira = QStringLiteral("Carteira de trabalho");
const QString serie = QStringLiteral("Série da carteira");
const QString opcao = QStringLiteral("Data de opção do FGTS");
const QString nascimento = QStringLiteral("Data de nascimento");
const QString cbo = QStringLiteral("CBO");
const QString remuneracao = QStringLiteral("Remuneração sem 13º");
const QString decimo = QStringLiteral("Remuneração 13º");
const QString ocorrencia = QStringLiteral("Ocorrência");
const QString baseDecimo = QStringLiteral("Base de cálculo 13º");
const QString movimento = QStringLiteral("Código de movimentação");
const QString dataMovimento = QStringLiteral("Data de movimentação");
}  // namespace f

arquivos::Campo t(const QString& nome, int inicio, int tamanho, bool semAcentos = false) {
  return arquivos::texto(nome, inicio, tamanho, Excesso::Padrao, semAcentos);
}
arquivos::Campo exato(const QString& nome, int inicio, int tamanho) {
  return arquivos::texto(nome, inicio, tamanho, Excesso::Exato);
}
arquivos::Campo fim() {
  return fixoTexto(360, 1, QStringLiteral("*"));
}

const Layout& layout00() {
  static const Layout l(QStringLiteral("SEFIP 00"), kTamanhoRegistro,
                        {fixoTexto(1, 2, QStringLiteral("00")),
                         fixoTexto(3, 51),
                         fixoTexto(54, 1, QStringLiteral("1")),
                         t(f::tipoResp, 55, 1),
                         t(f::inscResp, 56, 14),
                         t(f::nomeResp, 70, 30, true),
                         t(f::contato, 100, 20, true),
                         t(f::endResp, 120, 50, true),
                         t(f::bairroResp, 170, 20, true),
                         exato(f::cepResp, 190, 8),
                         t(f::cidadeResp, 198, 20, true),
                         t(f::ufResp, 218, 2),
                         t(f::foneResp, 220, 12),
                         t(f::emailResp, 232, 60, true),
                         exato(f::competencia, 292, 6),
                         fixoTexto(298, 3, QStringLiteral("115")),
                         t(f::indFgts, 301, 1),
                         t(f::modalidade, 302, 1),
                         exato(f::dataFgts, 303, 8),
                         t(f::indPrev, 311, 1),
                         exato(f::dataPrev, 312, 8),
                         fixoTexto(320, 7),
                         t(f::tipoResp2, 327, 1),
                         t(f::inscResp2, 328, 14),
                         fixoTexto(342, 18),
                         fim()});
  return l;
}

const Layout& layout10() {
  static const Layout l(QStringLiteral("SEFIP 10"), kTamanhoRegistro,
                        {fixoTexto(1, 2, QStringLiteral("10")),
                         fixoTexto(3, 1, QStringLiteral("1")),
                         t(f::cnpj, 4, 14),
                         fixoNumero(18, 36),
                         t(f::empresa, 54, 40, true),
                         t(f::endereco, 94, 50, true),
                         t(f::bairro, 144, 20, true),
                         exato(f::cep, 164, 8),
                         t(f::cidade, 172, 20, true),
                         t(f::uf, 192, 2),
                         t(f::fone, 194, 12),
                         fixoTexto(206, 1, QStringLiteral("N")),
                         t(f::cnae, 207, 7),
                         t(f::alteraCnae, 214, 1),
                         exato(f::rat, 215, 2),
                         fixoTexto(217, 1, QStringLiteral("0")),
                         fixoTexto(218, 1, QStringLiteral("1")),
                         exato(f::fpas, 219, 3),
                         fixoNumero(222, 4, QStringLiteral("0000")),
                         fixoTexto(226, 4, QStringLiteral("2402")),
                         fixoTexto(230, 5),
                         arquivos::valor(f::familia, 235, 15),
                         arquivos::valor(f::maternidade, 250, 15),
                         fixoNumero(265, 15),
                         fixoTexto(280, 1, QStringLiteral("0")),
                         fixoNumero(281, 14),
                         fixoTexto(295, 3),
                         fixoTexto(298, 4),
                         fixoTexto(302, 9),
                         fixoNumero(311, 45),
                         fixoTexto(356, 4),
                         fim()});
  return l;
}

const Layout& layout12() {
  static const Layout l(QStringLiteral("SEFIP 12"), kTamanhoRegistro,
                        {fixoTexto(1, 2, QStringLiteral("12")),
                         fixoTexto(3, 1, QStringLiteral("1")),
                         t(f::cnpj, 4, 14),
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

const Layout& layout30() {
  static const Layout l(QStringLiteral("SEFIP 30"), kTamanhoRegistro,
                        {fixoTexto(1, 2, QStringLiteral("30")),
                         fixoTexto(3, 1, QStringLiteral("1")),
                         t(f::cnpj, 4, 14),
                         fixoTexto(18, 1),
                         fixoTexto(19, 14),
                         arquivos::numero(f::pis, 33, 11),
                         arquivos::data(f::admissao, 44, 8, kData),
                         exato(f::categoria, 52, 2),
                         t(f::nome, 54, 70),
                         arquivos::numero(f::matricula, 124, 11),
                         exato(f::carteira, 135, 7),
                         exato(f::serie, 142, 5),
                         exato(f::opcao, 147, 8),
                         arquivos::data(f::nascimento, 155, 8, kData),
                         exato(f::cbo, 163, 5),
                         arquivos::valor(f::remuneracao, 168, 15),
                         arquivos::valor(f::decimo, 183, 15),
                         fixoTexto(198, 2),
                         exato(f::ocorrencia, 200, 2),
                         fixoNumero(202, 15),
                         fixoNumero(217, 15),
                         arquivos::valor(f::baseDecimo, 232, 15),
                         fixoNumero(247, 15),
                         fixoTexto(262, 98),
                         fim()});
  return l;
}

const Layout& layout32() {
  static const Layout l(
      QStringLiteral("SEFIP 32"), kTamanhoRegistro,
      {fixoTexto(1, 2, QStringLiteral("32")), fixoTexto(3, 1, QStringLiteral("1")),
       t(f::cnpj, 4, 14), fixoTexto(18, 1), fixoTexto(19, 14), arquivos::numero(f::pis, 33, 11),
       arquivos::data(f::admissao, 44, 8, kData), exato(f::categoria, 52, 2), t(f::nome, 54, 70),
       exato(f::movimento, 124, 2), arquivos::data(f::dataMovimento, 126, 8, kData),
       fixoTexto(134, 1), fixoTexto(135, 225), fim()});
  return l;
}

const Layout& layout90() {
  static const Layout l(QStringLiteral("SEFIP 90"), kTamanhoRegistro,
                        {fixoTexto(1, 2, QStringLiteral("90")), fixoTexto(3, 51, QString(51, u'9')),
                         fixoTexto(54, 306), fim()});
  return l;
}

QString porPosicoes(const QString& v, std::initializer_list<std::pair<int, int>> trechos) {
  QString r;
  for (const auto& [inicio, fim] : trechos)
    r += v.mid(inicio - 1, fim - inicio + 1);
  return r.trimmed();
}

// Digits right-aligned in blanks.
QString aDireita(const QString& v, int tamanho) {
  return v.trimmed().rightJustified(tamanho, u' ', true);
}

QString dataOuBrancos(const QDate& d) {
  return d.isValid() ? d.toString(kData) : QString(8, u' ');
}

QString primeiro(const QString& v) {
  return v.isEmpty() ? QStringLiteral(" ") : v.left(1);
}

// Fields shared by the worker records 30 and 32.
void trabalhador(Registro& r, const Orgao& o, const Trabalhador& t) {
  r.texto(f::cnpj, SomenteNumeros(o.cnpj))
      .numero(f::pis, SomenteNumeros(t.pis))
      .data(f::admissao, t.admissao)
      .texto(f::categoria, t.categoria.left(2).leftJustified(2, u' '))
      .texto(f::nome, NomeTrabalhador(t.nome));
}

}  // namespace

QString DigitosCep(const QString& m) {
  return porPosicoes(m, {{1, 5}, {7, 9}});
}

QString DigitosTelefone(const QString& m) {
  return porPosicoes(m, {{2, 3}, {5, 8}, {10, 13}});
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
  return codigos.contains(categoria.left(2));
}

bool ComOpcaoFgts(const QString& categoria) {
  static const QStringList codigos{QStringLiteral("01"), QStringLiteral("03"),
                                   QStringLiteral("04"), QStringLiteral("05"),
                                   QStringLiteral("06"), QStringLiteral("07")};
  return codigos.contains(categoria.left(2));
}

QString TextoSefip(const QString& texto) {
  // TiraAcentosAscii leaves printable ASCII only, so toUpper changes letters a to z alone.
  return TiraAcentosAscii(texto).simplified().toUpper();
}

QString NomeTrabalhador(const QString& nome) {
  return TextoSefip(nome).left(70);
}

QString Registro00(const Orgao& o, const Cabecalho& c, const QString& mes, const QString& ano,
                   Forma forma) {
  const QString tipo = primeiro(o.tipoInscricaoResponsavel);
  const QString inscricao = aDireita(SomenteNumeros(o.inscricaoResponsavel), 14);
  const bool fgtsEmAtraso = c.fgts == u'2' || c.fgts == u'3';
  Registro r(layout00(), {});
  r.texto(f::tipoResp, tipo)
      .texto(f::inscResp, inscricao)
      .texto(f::nomeResp, TextoSefip(o.nomeResponsavel))
      .texto(f::contato, TextoSefip(o.contatoResponsavel))
      .texto(f::endResp, TextoSefip(o.enderecoResponsavel))
      .texto(f::bairroResp, TextoSefip(o.bairroResponsavel))
      .texto(f::cepResp, DigitosCep(o.cepResponsavel))
      .texto(f::cidadeResp, TextoSefip(o.cidadeResponsavel))
      .texto(f::ufResp, o.ufResponsavel)
      .texto(f::foneResp, aDireita(DigitosTelefone(o.telefoneResponsavel), 12))
      .texto(f::emailResp, o.emailResponsavel)
      .texto(f::competencia, ano + mes)
      .texto(f::indFgts, forma == Forma::Decimo ? QString(u' ') : QString(c.fgts))
      .texto(f::modalidade, QString(c.modalidade))
      .texto(f::dataFgts, fgtsEmAtraso ? dataOuBrancos(c.dataFgts) : QString(8, u' '))
      .texto(f::indPrev, QString(c.previdencia))
      .texto(f::dataPrev,
             c.previdencia == u'2' ? dataOuBrancos(c.dataPrevidencia) : QString(8, u' '))
      .texto(f::tipoResp2, tipo)
      .texto(f::inscResp2, inscricao);
  return r.montar();
}

QString Registro10(const Orgao& o, Forma forma, Dinheiro salarioFamilia, Dinheiro maternidade) {
  const bool decimo = forma == Forma::Decimo;
  Registro r(layout10(), {});
  r.texto(f::cnpj, SomenteNumeros(o.cnpj))
      .texto(f::empresa, TextoSefip(o.nomeEmpresa))
      .texto(f::endereco, TextoSefip(o.endereco))
      .texto(f::bairro, TextoSefip(o.bairro))
      .texto(f::cep, DigitosCep(o.cep))
      .texto(f::cidade, TextoSefip(o.cidade))
      .texto(f::uf, o.uf)
      .texto(f::fone, aDireita(DigitosTelefone(o.telefone), 12))
      .texto(f::cnae, o.cnae)
      .texto(f::alteraCnae, forma == Forma::Mensal ? QStringLiteral("A") : QStringLiteral("N"))
      .texto(f::rat, o.rat)
      .texto(f::fpas, o.fpas.left(3))
      .valor(f::familia, decimo ? Dinheiro{} : salarioFamilia)
      .valor(f::maternidade, decimo ? Dinheiro{} : maternidade);
  return r.montar();
}

QString Registro12(const Orgao& o) {
  Registro r(layout12(), {});
  r.texto(f::cnpj, SomenteNumeros(o.cnpj));
  return r.montar();
}

QString Registro30(const Orgao& o, const Trabalhador& t, Forma forma) {
  const bool decimo = forma == Forma::Decimo;
  const bool semCarteira = SemCarteira(t.categoria);
  const auto carteira = [&](const QString& v, int tamanho) {
    const QString d = SomenteNumeros(v);
    return semCarteira || d.isEmpty() ? QString(tamanho, u' ')
                                      : d.right(tamanho).rightJustified(tamanho, u'0');
  };
  Registro r(layout30(), {});
  trabalhador(r, o, t);
  r.numero(f::matricula, t.idServidor.trimmed())
      .texto(f::carteira, carteira(t.carteira, 7))
      .texto(f::serie, carteira(t.serie, 5))
      .texto(f::opcao, ComOpcaoFgts(t.categoria) ? dataOuBrancos(t.opcaoFgts) : QString(8, u' '))
      .data(f::nascimento, t.nascimento)
      .texto(f::cbo, (QStringLiteral("0") + t.cbo.left(4)).rightJustified(5, u'0'))
      .valor(f::remuneracao, decimo ? Dinheiro{} : t.base)
      .valor(f::decimo, decimo ? Dinheiro{} : t.decimo)
      .texto(f::ocorrencia, t.ocorrencia.left(2).rightJustified(2, u' '))
      .valor(f::baseDecimo, decimo ? t.base : Dinheiro{});
  return r.montar();
}

QString Registro32(const Orgao& o, const Trabalhador& t, const QString& codigo, const QDate& data) {
  Registro r(layout32(), {});
  trabalhador(r, o, t);
  r.texto(f::movimento, codigo.left(2).leftJustified(2, u' ')).data(f::dataMovimento, data);
  return r.montar();
}

QString Registro90() {
  return Registro(layout90(), {}).montar();
}

arquivos::Catalogo Leiautes() {
  return {};
}

}  // namespace sefip
