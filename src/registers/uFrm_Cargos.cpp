#include "registers/uFrm_Cargos.h"

#include <memory>

#include "app/arquivos/HorasSemanais.h"
#include "app/dados/uArredondamento.h"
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
  // Whole hours as whole numbers; a week of 37 hours and a half shows its half, as the
  // positions' listing shows it, never rounded to another week.
  horas.formato = QStringLiteral("###,##0.##");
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

  // Weekly hours the RAIS does not take (above 44, a fraction) may be the position's all the
  // same (a shift, a week of 37 hours and a half): they are saved, and the clerk is told, when
  // they are typed, what the RAIS will write for the position's employees.
  auto avisoHoras = std::make_shared<QString>();
  d.verificarAntesSalvar = [avisoHoras](TFrm_Cadastro& f) {
    if (SomenteNumeros(f.dados().texto(QStringLiteral("CBO"))).isEmpty()) {
      Atencao(QStringLiteral("Atenção, informe CBO!"));
      f.foca(QStringLiteral("C2"));
      return false;
    }
    avisoHoras->clear();
    const QString coluna = QStringLiteral("N_CARGA_HORARIA");
    const bd::Valor horas = f.dados().valor(coluna), antes = f.dados().valorGuardado(coluna);
    if (horas.nulo() || horas.decimal().mantissa <= 0) return true;
    if (!antes.nulo() && bd::ComparaNumeros(horas, antes) == 0) return true;
    const arquivos::HorasSemanais rais = arquivos::HorasSemanaisDoArquivo(horas.decimal());
    if (!rais.motivo.isEmpty())
      *avisoHoras = QStringLiteral(
                        "Atenção, a RAIS leva horas semanais inteiras, de %1 a %2: %3; "
                        "os servidores deste cargo vão na RAIS com %4 horas semanais.")
                        .arg(arquivos::kHorasSemanaisMinimas)
                        .arg(arquivos::kHorasSemanaisMaximas)
                        .arg(rais.motivo)
                        .arg(rais.horas);
    return true;
  };
  d.depoisSalvar = [avisoHoras](TFrm_Cadastro&) {
    if (!avisoHoras->isEmpty()) Atencao(*avisoHoras);
    avisoHoras->clear();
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
