#include "imports/planilhas/ImportacaoMensal.h"

#include <QSet>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/LogImportacoesPlanilhas.h"
#include "rules/ImportacaoEventos.h"
#include "rules/PeriodoFolha.h"

namespace importacoes {

namespace {

constexpr int kPrimeiraColunaGrupos = 14;  // N
constexpr int kColunasPorGrupo = 5;
constexpr int kLarguraEvento = 3;
constexpr int kLarguraDescricao = 100;
constexpr int kLarguraReferencia = 10;
constexpr int kPrioridade = 7;

const QString kColunaServidor = QStringLiteral("E");

Dinheiro valor(const planilha::PlanilhaCsv& p, int linha, int coluna) {
  const QString celula = p.celula(linha, coluna);
  const auto v = ValorMensal(celula);
  if (!v) RecusaCelula(linha, LetrasColuna(coluna), QStringLiteral("valor inválido"), celula);
  return *v;
}

// No tool writes into a closed period: clearing every period would empty the closed ones.
std::optional<QString> recusaZerar(bd::Transacao& t) {
  const auto fechada = regras::FolhaFechadaComLancamentos(t);
  if (!fechada) return std::nullopt;
  return regras::MensagemFolhaFechadaComLancamentos(fechada->first, fechada->second);
}

}  // namespace

std::optional<QString> RecusaZerar(bd::Conexao& conexao) {
  bd::Transacao t(conexao);
  return recusaZerar(t);
}

std::optional<Dinheiro> ValorMensal(const QString& celula) {
  QString numero;
  bool separador = false;
  for (QChar c : celula) {
    if (c == u',' || c == u'.') separador = true;
    if ((c >= u'0' && c <= u'9') || c == u',' || c == u'.') numero += c;
  }
  if (!separador) return ValorDosDigitos(numero);
  if (!ValorDosDigitos(numero)) return std::nullopt;
  const auto v = planilha::ValorDaPlanilha(numero);
  if (!v || v->centavos() < 0) return std::nullopt;
  return v;
}

QDate DataDoLancamentoMensal(const PeriodoMensal& periodo) {
  bool okMes = false, okAno = false;
  const int mes = periodo.mes.toInt(&okMes), ano = periodo.ano.toInt(&okAno);
  if (!okMes || !okAno || mes < 1 || mes > 12) return {};
  const QDate primeiro(ano, mes, 1);
  return QDate(ano, mes, primeiro.daysInMonth());
}

QList<GrupoMensal> LeMensal(const planilha::PlanilhaCsv& p) {
  planilha::ExigeLinhaDeDados(p, 2);
  QList<GrupoMensal> grupos;
  for (int linha = 2; linha <= p.ultimaLinha(); ++linha) {
    for (int k = 0; k < kGruposMensal; ++k) {
      const int coluna = kPrimeiraColunaGrupos + kColunasPorGrupo * k;
      const QString celulaCodigo = p.celula(linha, coluna);
      const QString codigo = celulaCodigo.trimmed();
      if (!codigo.isEmpty() && !regras::CodigoImportavel(codigo))
        RecusaCelula(linha, LetrasColuna(coluna), QStringLiteral("código de evento inválido"),
                     celulaCodigo);
      const QString evento = ZerosAEsquerda(codigo, kLarguraEvento);
      // An empty group carries nothing, whatever its amount cells hold.
      if (evento == u"000") continue;
      GrupoMensal g;
      g.linha = linha;
      g.evento = evento;
      g.descricao = p.celula(linha, coluna + 1).left(kLarguraDescricao);
      g.referencia = p.celula(linha, coluna + 2).left(kLarguraReferencia);
      const Dinheiro credito = valor(p, linha, coluna + 3);
      const Dinheiro debito = valor(p, linha, coluna + 4);
      const bool credita = credito.centavos() > debito.centavos();
      g.tipo = credita ? QStringLiteral("C") : QStringLiteral("D");
      g.valor = credita ? credito : debito;
      g.servidor = MatriculaDaCelula(p.celula(linha, kColunaServidor), linha, kColunaServidor);
      grupos << g;
    }
  }
  return grupos;
}

ResultadoMensal GravaMensal(bd::Conexao& conexao, const QList<GrupoMensal>& grupos,
                            const PeriodoMensal& periodo, bool zerar, const Progresso& progresso) {
  ResultadoMensal r;
  bd::Transacao t(conexao);
  if (zerar) {
    if (const auto recusa = recusaZerar(t)) throw ErroImportacao(*recusa);
    t.executar(QStringLiteral("DELETE FROM FINANCEIRO"));
    regras::ExcluiCatalogoEventos(t);
    // No payroll runs without the built-in events.
    regras::RecriaEventosDoSistema(t);
  }
  QSet<QString> eventos;
  for (const bd::Linha& l : t.consultar(QStringLiteral("SELECT IDEVENTO FROM EVENTOS")))
    eventos.insert(l[0].texto());
  QSet<QString> lancamentos;  // employee + event of the period
  for (const bd::Linha& l :
       t.consultar(QStringLiteral("SELECT IDSERVIDOR, IDEVENTO FROM FINANCEIRO WHERE MES = :MES "
                                  "AND ANO = :ANO"),
                   {{QStringLiteral("MES"), periodo.mes}, {QStringLiteral("ANO"), periodo.ano}}))
    lancamentos.insert(l[0].texto() + u'|' + l[1].texto());

  bd::Comando insereEvento(conexao, QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) "
                                                   "VALUES (:IDEVENTO, :EVENTO, :TIPO)"));
  bd::Comando insereLancamento(
      conexao,
      QStringLiteral(
          "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, REFERENCIA, N_VALOR, "
          "N_SALDO, I_PRAZO, I_PRAZOT, N_BASEESPECIAL, N_BASE, N_BASEFIXA, N_DESCONTO, "
          "N_PERCENTUAL, N_VALORPATRONAL, I_ANOS, I_DEP_IN, I_DEP_RP, I_DEP_IR, I_DIAS, "
          "PRIORIDADE, D_DATA) VALUES (:IDSERVIDOR, :MES, :ANO, :IDEVENTO, :TIPO, :REFERENCIA, "
          ":VALOR, :VALOR, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :PRIORIDADE, :DATA)"));
  const QDate data = DataDoLancamentoMensal(periodo);
  int feitos = 0;
  for (const GrupoMensal& g : grupos) {
    if (!eventos.contains(g.evento)) {
      insereEvento.definir({{QStringLiteral("IDEVENTO"), g.evento},
                            {QStringLiteral("EVENTO"), g.descricao},
                            {QStringLiteral("TIPO"), g.tipo}});
      insereEvento.executar(t);
      eventos.insert(g.evento);
      ++r.eventos;
    }
    const QString chave = g.servidor + u'|' + g.evento;
    if (!lancamentos.contains(chave)) {
      insereLancamento.definir({{QStringLiteral("IDSERVIDOR"), g.servidor},
                                {QStringLiteral("MES"), periodo.mes},
                                {QStringLiteral("ANO"), periodo.ano},
                                {QStringLiteral("IDEVENTO"), g.evento},
                                {QStringLiteral("TIPO"), g.tipo},
                                {QStringLiteral("REFERENCIA"), g.referencia},
                                {QStringLiteral("VALOR"), g.valor},
                                {QStringLiteral("PRIORIDADE"), kPrioridade},
                                {QStringLiteral("DATA"), data}});
      insereLancamento.executar(t);
      lancamentos.insert(chave);
      ++r.lancamentos;
    }
    if (progresso) progresso(++feitos, int(grupos.size()));
  }
  t.confirmar();
  qCInfo(lcImportacoesPlanilhas).noquote()
      << QStringLiteral("Folha mensal importada em %1/%2: %3 eventos, %4 lançamentos.")
             .arg(periodo.mes, periodo.ano)
             .arg(r.eventos)
             .arg(r.lancamentos);
  return r;
}

}  // namespace importacoes
