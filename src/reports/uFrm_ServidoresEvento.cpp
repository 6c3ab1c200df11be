#include "reports/uFrm_ServidoresEvento.h"

#include "app/janelas/uCores.h"
#include "app/nucleo/uGlobal.h"
#include "reports/uAbreRelatorio.h"

namespace {

using rel::Alinhamento;
using rel::Arial;
using Membro = TFrm_ServidoresEvento::Membro;

constexpr double kAlturaDetalhe = 4.76;  // 18 pixels
constexpr double kLarguraPagina = 36;    // page number, date and time at the right

OpcoesFormulario opcoesDoMembro(Membro m) {
  OpcoesFormulario o = OpcoesFormulario::Periodo();
  o.rotuloSelecionado = m == Membro::Filtros;
  o.resumoEncerraPagina = true;
  o.orientacao = m == Membro::Filtros ? rel::Orientacao::Paisagem : rel::Orientacao::Retrato;
  return o;
}

QString sqlLancamentos(Membro m) {
  const bool filtros = m == Membro::Filtros;
  QString sql = QStringLiteral(
      "SELECT A.IDSERVIDOR, A.MES, A.ANO, A.IDEVENTO, A.N_VALOR, A.I_PRAZO, A.I_PRAZOT, "
      "B.SERVIDOR, B.CPF, ");
  if (filtros) sql += QStringLiteral("B.D_NASCIMENTO, ");
  sql += QStringLiteral(
      "D.CARGO FROM FINANCEIRO A LEFT JOIN SERVIDORES B ON B.IDSERVIDOR = A.IDSERVIDOR "
      "LEFT JOIN MENSAL C ON C.IDSERVIDOR = A.IDSERVIDOR AND A.MES = C.MES AND A.ANO = C.ANO "
      "LEFT JOIN CARGOS D ON C.IDCARGO = D.IDCARGO "
      "WHERE A.MES = :MES AND A.ANO = :ANO AND A.IDEVENTO = :IDEVENTO AND ");
  switch (m) {
    case Membro::Filtros:
      sql += QStringLiteral("A.N_VALOR <> 0 AND ") +
             BlocoFiltroPadrao(ColunasFiltro::Padrao(QStringLiteral("B"), QStringLiteral("C")));
      break;
    case Membro::Centros:
      sql += QStringLiteral(
          "C.SITUACAO = 'ATIVO' AND A.N_VALOR > 0 AND C.IDCENTRO >= :UM AND C.IDCENTRO <= :DOIS");
      break;
    case Membro::Locacoes:
      sql += QStringLiteral(
          "C.SITUACAO = 'ATIVO' AND A.N_VALOR > 0 AND C.IDLOCACAO >= :UM AND "
          "C.IDLOCACAO <= :DOIS");
      break;
    case Membro::Vinculos:
      sql += QStringLiteral(
          "C.SITUACAO = 'ATIVO' AND A.N_VALOR > 0 AND B.IDVINCULO >= :UM AND "
          "B.IDVINCULO <= :DOIS");
      break;
    case Membro::SemSalarioAutomatico:
      sql += QStringLiteral("C.LANCA_SALARIO = 'N' AND C.SITUACAO = 'ATIVO' AND A.N_VALOR <> 0");
      break;
  }
  return sql + QStringLiteral(" ORDER BY B.SERVIDOR");
}

bool temFaixa(Membro m) {
  return m == Membro::Centros || m == Membro::Locacoes || m == Membro::Vinculos;
}

}  // namespace

TFrm_ServidoresEvento::TFrm_ServidoresEvento(bd::Conexao& conexao, Membro membro)
    : TFrm_Relatorio(conexao, opcoesDoMembro(membro)), membro_(membro) {
  cdsDados.defineSql(sqlLancamentos(membro));
  QR_Relatorio.imprimeSeVazio = membro != Membro::Filtros;
  const double w = LarguraUtil();

  // The header: no logo, the labels centred over the page, page number, date and time at
  // the right.
  Imagem->habilitado = false;
  const double largura = w - 2 * kLarguraPagina;
  double y = 1;
  const auto centra = [&](rel::Controle* c, double altura, const rel::Fonte& fonte) {
    c->area = QRectF(kLarguraPagina, y, largura, altura);
    c->alinhamento = Alinhamento::Centro;
    c->fonte = fonte;
    y += altura;
  };
  centra(Estado, 5, Arial(10, true));
  centra(EMPRESA, 7, Arial(14, true));
  centra(Titulo, 4, Arial(8));
  centra(Exercicio, 4, Arial(8));
  if (Selecionado) centra(Selecionado, 8, Arial(7));
  if (temFaixa(membro)) {
    Titulo2 = &PageHeaderBand1->rotulo(QStringLiteral("Titulo2"), QStringLiteral("Titulo2"),
                                       QRectF(), Arial(8));
    centra(Titulo2, 4, Arial(8));
  }
  PageHeaderBand1->altura = y + 2;
  NumeroPagina->fonte = Arial(7);
  for (const char* nome : {"DataImpressao", "HoraImpressao"}) {
    rel::Controle& c = PageHeaderBand1->controle(QString::fromLatin1(nome));
    c.habilitado = true;
    c.fonte = Arial(7);
  }

  ColumnHeaderBand1->cor = CorOuPadrao(QStringLiteral("clMoneyGreen"), kClSilver);
  DetailBand1->altura = kAlturaDetalhe;
  const bool nascimento = membro == Membro::Filtros;
  // Left edges and widths: registration, name, birth date, CPF, position, instalment,
  // total instalments, value.
  const double xs[] = {0, 19, 100, 121, 147, 218, 233, 252};
  const double ls[] = {18, 80, 20, 25, 70, 14, 18, 25};
  const double xr[] = {0, 17, 0, 73, 96, 137, 149, 165};
  const double lr[] = {16, 55, 0, 22, 40, 11, 15, 25};
  const double* x = nascimento ? xs : xr;
  const double* l = nascimento ? ls : lr;
  AdicionaColuna(QStringLiteral("Matricula"), QStringLiteral("IDSERVIDOR"), x[0], l[0]);
  AdicionaColuna(QStringLiteral("Servidor"), QStringLiteral("SERVIDOR"), x[1], l[1]);
  if (nascimento)
    AdicionaColuna(QStringLiteral("Dt.Nascimento"), QStringLiteral("D_NASCIMENTO"), x[2], l[2],
                   Alinhamento::Centro);
  AdicionaColuna(QStringLiteral("CPF"), QStringLiteral("CPF"), x[3], l[3]);
  AdicionaColuna(QStringLiteral("Cargo"), QStringLiteral("CARGO"), x[4], l[4]);
  AdicionaColuna(QStringLiteral("Prazo"), QStringLiteral("I_PRAZO"), x[5], l[5],
                 Alinhamento::Centro);
  AdicionaColuna(QStringLiteral("Prazo Total"), QStringLiteral("I_PRAZOT"), x[6], l[6],
                 Alinhamento::Centro);
  AdicionaColuna(QStringLiteral("Valor Rubrica"), QStringLiteral("N_VALOR"), x[7], l[7],
                 Alinhamento::Direita, kMascaraDinheiro);
  TT1 = &AdicionaTotal(QStringLiteral("TT1"), QStringLiteral("N_VALOR"), x[7], l[7]);
}

void TFrm_ServidoresEvento::Abre(const ValoresPeriodo& v, const QString& evento,
                                 const QString& nomeEvento) {
  auto valores = temFaixa(membro_) ? ParametrosComFaixa(v) : ParametrosComFiltros(v);
  valores(QStringLiteral("IDEVENTO"), evento);
  AbreDadosCom(valores);
  AbreOrgao();
  PreencheCabecalhoDialogo(*this, v.periodo, v.selecionado);
  Titulo->texto = (membro_ == Membro::SemSalarioAutomatico
                       ? QStringLiteral("Relatório dos Servidores(sem Salário Automático) "
                                        "utilizando Evento : ")
                       : QStringLiteral("Relatório dos Servidores utilizando Evento : ")) +
                  evento + QStringLiteral(" - ") + nomeEvento;
  if (Titulo2) Titulo2->texto = TextoFaixa(v);
}

void TFrm_ServidoresEvento::PageHeaderBand1BeforePrint(rel::Banda&, bool&) {
  // No logo on these forms.
}

void TFrm_ServidoresEvento::DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) {
  TFrm_Relatorio::DetailBand1BeforePrint(banda, imprimir);
  Registros->texto =
      QStringLiteral("Total de Registros : ") + FormataSeisDigitos(QuantidadeRegistros);
}
