#include "registers/CadastroParametros.h"

#include <memory>

#include "app/dados/Transacao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/LogCadastros.h"
#include "registers/uFrm_Cadastro.h"
#include "rules/ReservaFolha.h"

namespace cad {

DescricaoCadastro DescricaoParametros() {
  DescricaoCadastro d;
  d.classe = QStringLiteral("TFrm_Parametros");
  d.titulo = QStringLiteral("Parâmetros");
  d.dados.tabela = QStringLiteral("PARAMETROS");
  d.dados.sql = QStringLiteral(
      "SELECT A.MES, A.ANO, A.DESCRICAO, A.MES_INFORMACAO, A.ANO_INFORMACAO, A.MES_SEFIP, "
      "A.ANO_SEFIP, A.SITUACAO, A.D_SITUACAO, A.MENSAGEM, A.MENSAGEM_ANIVERSARIO, A.DIGITADO, "
      "A.ULTIMO FROM PARAMETROS A WHERE A.MES=:UM AND A.ANO=:DOIS");
  d.dados.chave = {QStringLiteral("MES"), QStringLiteral("ANO")};
  // Months and years are texts compared as texts: always at their full width.
  PreencheComZeros(d.dados, {QStringLiteral("MES"), QStringLiteral("MES_INFORMACAO"),
                             QStringLiteral("MES_SEFIP"), QStringLiteral("ANO"),
                             QStringLiteral("ANO_INFORMACAO"), QStringLiteral("ANO_SEFIP")});
  d.dados.valoresIniciais = {
      {QStringLiteral("SITUACAO"), QStringLiteral("ABERTA")},
      {QStringLiteral("MENSAGEM"), QStringLiteral("BOM TRABALHO!")},
      {QStringLiteral("MENSAGEM_ANIVERSARIO"),
       QStringLiteral("FELIZ ANIVERSÁRIO E MUITAS FELICIDADES!")},
  };
  // The period chosen at login; an empty record when it has no row yet.
  d.primeiraChave = [] {
    return bd::Parametros().periodo(Global.PeriodoFolha, QStringLiteral("UM"),
                                    QStringLiteral("DOIS"));
  };
  // "00" / "0000" are saved like any other key.
  d.colunaChave = QStringLiteral("MES");

  CampoTela situacao(QStringLiteral("C6"), QStringLiteral("SITUACAO"),
                     QStringLiteral("Situação da Folha"), CampoTela::Tipo::Lista);
  situacao.itens = {QStringLiteral("ABERTA"), QStringLiteral("FECHADA")};
  d.campos = {
      CampoTela(QStringLiteral("K1"), QStringLiteral("MES"), QStringLiteral("Mês")),
      CampoTela(QStringLiteral("K2"), QStringLiteral("ANO"), QStringLiteral("Ano")),
      CampoTela(QStringLiteral("C1"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")),
      CampoTela(QStringLiteral("C2"), QStringLiteral("MES_INFORMACAO"),
                QStringLiteral("Mês Informação")),
      CampoTela(QStringLiteral("C3"), QStringLiteral("ANO_INFORMACAO"),
                QStringLiteral("Ano Informação")),
      CampoTela(QStringLiteral("C4"), QStringLiteral("MES_SEFIP"), QStringLiteral("Mês SEFIP")),
      CampoTela(QStringLiteral("C5"), QStringLiteral("ANO_SEFIP"), QStringLiteral("Ano SEFIP")),
      situacao,
      CampoTela(QStringLiteral("C7"), QStringLiteral("D_SITUACAO"), QStringLiteral("Data"),
                CampoTela::Tipo::Data),
      CampoTela(QStringLiteral("C8"), QStringLiteral("MENSAGEM"),
                QStringLiteral("Mensagem Holerite")),
      CampoTela(QStringLiteral("C9"), QStringLiteral("MENSAGEM_ANIVERSARIO"),
                QStringLiteral("Mensagem Holerite (Aniversário)")),
  };

  // Years ascending, and within a year the complementary payrolls, the thirteenth and then
  // the months from December down.
  d.sqlPesquisa = QStringLiteral(
      "SELECT A.MES, A.ANO, UPPER(A.DESCRICAO) AS DESCRICAO FROM PARAMETROS A "
      "ORDER BY A.ANO, A.MES DESC");
  d.colunasPesquisa = {{QStringLiteral("MES"), QStringLiteral("Mês")},
                       {QStringLiteral("ANO"), QStringLiteral("Ano")},
                       {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}};
  d.preencherNaPesquisa.insert(QStringLiteral("MES"),
                               d.dados.preencherComZeros.value(QStringLiteral("MES")));
  d.sqlPesquisaComposta = QStringLiteral("SELECT MES, ANO, DESCRICAO FROM PARAMETROS");
  d.colunasPesquisaComposta = d.colunasPesquisa;
  d.parametrosEscolha = {QStringLiteral("UM"), QStringLiteral("DOIS")};
  d.dados.trabalho = Trabalho::Parametros;
  // Closing a period first takes its row (a run or a writer holding it refuses the close,
  // naming itself), then its month records: an employee save under way (it holds his month
  // record) is waited for, and a later one finds the period closed in the transaction that
  // would write.
  d.dados.antesDeAplicar = [](bd::Transacao& t, const Conjunto& p) {
    if (p.atual() < 0 || p.valorGuardado(QStringLiteral("SITUACAO")).texto() != u"ABERTA" ||
        p.texto(QStringLiteral("SITUACAO")) == u"ABERTA")
      return;
    // A key that is no period ("00" / "0000") is held by no run and has no month records:
    // nothing to wait for.
    const Periodo periodo = Periodo::LeCampos(p.valorGuardado(QStringLiteral("MES")).texto(),
                                              p.valorGuardado(QStringLiteral("ANO")).texto());
    if (!periodo.valido()) return;
    t.consultar(
        QStringLiteral("SELECT MES FROM PARAMETROS WHERE MES = :MES AND ANO = :ANO WITH LOCK"),
        periodo);
    t.consultar(
        QStringLiteral("SELECT IDSERVIDOR FROM MENSAL WHERE MES = :MES AND ANO = :ANO WITH LOCK"),
        periodo);
  };
  // Closing, changing or deleting a period waits for no run: refused while one holds it.
  const auto livre = [](TFrm_Cadastro& f) {
    const Conjunto& p = f.dados();
    if (p.vazio() || p.atual() < 0) return true;
    bool livre = false;
    ExecutaMostrandoFalha(lcCadastros, QStringLiteral("Situação da folha"), [&] {
      // A key that is no period is held by no run.
      livre = !regras::RecusaFolhaEmUso(
          ConexaoPrincipal(),
          Periodo::LeCampos(p.texto(QStringLiteral("MES")), p.texto(QStringLiteral("ANO"))));
    });
    return livre;
  };
  d.previoExcluir = livre;
  // A period closed or opened again is told, with what it means: the save of a row says
  // nothing else.
  auto situacaoAntes = std::make_shared<QString>();
  d.verificarAntesSalvar = [livre, situacaoAntes](TFrm_Cadastro& f) {
    const Conjunto& p = f.dados();
    *situacaoAntes =
        p.atual() < 0 ? QString() : p.valorGuardado(QStringLiteral("SITUACAO")).texto();
    return livre(f);
  };
  d.depoisSalvar = [situacaoAntes](TFrm_Cadastro& f) {
    const Conjunto& p = f.dados();
    const QString agora = p.texto(QStringLiteral("SITUACAO"));
    if (situacaoAntes->isEmpty() || agora == *situacaoAntes) return;
    const QString periodo = p.texto(QStringLiteral("MES")) + u'/' + p.texto(QStringLiteral("ANO"));
    if (agora == u"FECHADA")
      Informacao(QStringLiteral("Folha %1 fechada: o cálculo, as ferramentas, as importações e o "
                                "cadastro de servidores não gravam mais nela.")
                     .arg(periodo));
    else if (agora == u"ABERTA")
      Informacao(QStringLiteral("Folha %1 aberta de novo: o cálculo, as ferramentas, as "
                                "importações e o cadastro de servidores voltam a gravar nela.")
                     .arg(periodo));
  };
  return d;
}

}  // namespace cad
