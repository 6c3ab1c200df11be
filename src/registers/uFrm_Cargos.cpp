#include "registers/uFrm_Cargos.h"

#include "app/naturezas/Colunas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "registers/CadastroSimples.h"
#include "registers/CampoPesquisa.h"
#include "registers/uFrm_Cadastro.h"

namespace cad {

namespace {

CampoTela listaCodificada(const char* controle, const char* coluna, const QString& rotulo,
                          QVector<QPair<QString, QString>> opcoes) {
  CampoTela c(QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo,
              CampoTela::Tipo::ListaCodificada);
  // The captions begin with their code; the blank entry stores no code.
  for (auto& [codigo, legenda] : opcoes)
    legenda = codigo + QStringLiteral(" - ") + legenda;
  opcoes.append({QString(), QString()});
  c.opcoes = std::move(opcoes);
  return c;
}

QVector<CampoTela> camposDoCargo() {
  CampoTela cbo(QStringLiteral("C2"), QStringLiteral("CBO"), QStringLiteral("CBO"));
  cbo.mascara = MascaraDaColuna(QStringLiteral("CARGOS"), QStringLiteral("CBO"));
  CampoTela horas(QStringLiteral("C3"), QStringLiteral("N_CARGA_HORARIA"),
                  QStringLiteral("Carga Horaria Semanal"), CampoTela::Tipo::Decimal);
  horas.formato = QStringLiteral("###,##0");
  return {
      cbo,
      horas,
      listaCodificada(
          "C106", "CARGO_ESPECIFICACAO", QStringLiteral("Especificação do Tipo de Cargo"),
          {{QStringLiteral("1"),
            QStringLiteral("Magistrados, Membros do Min. Público ou de Tribunal de Contas")},
           {QStringLiteral("2"),
            QStringLiteral("Professores da Educ. Infantil e do Ensino Fund. e Médio")},
           {QStringLiteral("3"), QStringLiteral("Professores do Ensino Superior")},
           {QStringLiteral("4"),
            QStringLiteral("Policiais Civis (Federais, Distritais ou Estaduais)")},
           {QStringLiteral("5"), QStringLiteral("Agente Penitenciário")},
           {QStringLiteral("6"), QStringLiteral("Guarda Municipal")},
           {QStringLiteral("7"), QStringLiteral("Demais Servidores")},
           {QStringLiteral("8"), QStringLiteral("Militares")}}),
      listaCodificada(
          "C107", "CARGO_ELEGIBILIDADE", QStringLiteral("Critério de Elegibilidade"),
          {{QStringLiteral("1"), QStringLiteral("Sem critério diferenciado para aposentadoria")},
           {QStringLiteral("2"), QStringLiteral("Com deficiência (Art. 40,  § 4º, inc. I, CF)")},
           {QStringLiteral("3"), QStringLiteral("Critério para aposentadoria como professor")},
           {QStringLiteral("4"),
            QStringLiteral("Exerce atividade de risco (Art. 40,  § 4º, inc. II, CF)")},
           {QStringLiteral("5"),
            QStringLiteral("Exerce atividade prejudiciais à saúde ou integridade física (Art. "
                           "40,  § 4º, inc. III, CF)")},
           {QStringLiteral("8"), QStringLiteral("Militares em Atividade")}}),
  };
}

}  // namespace

ImportacaoLegado ImportacaoCargos() {
  ImportacaoLegado imp =
      ImportacaoDeCodigoENome(QStringLiteral("CARGOS"), kSqlFuncoesLegadas,
                              QStringLiteral("IDCARGO"), QStringLiteral("CARGO"));
  imp.objeto = QStringLiteral("TabSheet1");
  return imp;
}

DescricaoCadastro DescricaoCargos() {
  DescricaoCadastro d = DescricaoCodigoNome(
      {QStringLiteral("TFrm_Cargos"), QStringLiteral("Cargos"), QStringLiteral("CARGOS"),
       QStringLiteral("IDCARGO"), QStringLiteral("CARGO"), true, QStringLiteral("Cargo"),
       QStringLiteral("Código"), QStringLiteral("Cargo")});
  // The plan's name is joined in for the plan link; it is never written.
  d.dados.sql = QStringLiteral(
      "SELECT A.IDCARGO, A.CARGO, A.CBO, A.N_CARGA_HORARIA, A.DIGITADO, A.ULTIMO, A.IDPCCS, "
      "A.CARGO_ESPECIFICACAO, A.CARGO_ELEGIBILIDADE, B.PCCS FROM CARGOS A "
      "LEFT JOIN PCCS B ON A.IDPCCS = B.IDPCCS WHERE A.IDCARGO = :UM");
  d.dados.valoresIniciais.insert(QStringLiteral("N_CARGA_HORARIA"), Dinheiro());
  d.campos << camposDoCargo();

  // The career plan of a position belongs to its row, but this window does not offer it: the
  // link is made, padded and named, and kept hidden.
  AdicionaCampoPesquisa(
      d, {QStringLiteral("TFrm_ProcuraPCCS"),
          {QStringLiteral("C67"), QStringLiteral("IDPCCS"), QStringLiteral("Cód.PCCS")},
          {QStringLiteral("DBEdit13"), QStringLiteral("PCCS"),
           QStringLiteral("PCCS - Plano de Cargos, Carreira e Salários")},
          QStringLiteral("SpeedButton11"),
          QStringLiteral("&9")});
  for (CampoTela& c : d.campos)
    if (c.coluna == u"IDPCCS" || c.coluna == u"PCCS") c.oculto = true;
  d.botoesPesquisa.last().oculto = true;

  d.verificarAntesSalvar = [](TFrm_Cadastro& f) {
    if (!SomenteNumeros(f.dados().texto(QStringLiteral("CBO"))).isEmpty()) return true;
    Atencao(QStringLiteral("Atenção, informe CBO!"));
    f.foca(QStringLiteral("C2"));
    return false;
  };

  d.sqlPesquisa = QStringLiteral(
      "SELECT A.IDCARGO, UPPER(A.CARGO) AS CARGO, A.CBO FROM CARGOS A ORDER BY A.IDCARGO");
  d.colunasPesquisa << ColunaPesquisa{QStringLiteral("CBO"), QStringLiteral("CBO")};
  d.sqlPesquisaComposta = QStringLiteral("SELECT IDCARGO, CARGO, CBO FROM CARGOS");
  d.colunasPesquisaComposta = d.colunasPesquisa;

  AdicionaPaginaImportacao(d, ImportacaoCargos());
  return d;
}

}  // namespace cad
