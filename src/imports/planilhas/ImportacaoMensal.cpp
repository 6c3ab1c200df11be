#include "imports/planilhas/ImportacaoMensal.h"

#include <QSet>
#include <algorithm>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/LogImportacoesPlanilhas.h"
#include "rules/ImportacaoEventos.h"
#include "rules/PeriodoFolha.h"
#include "rules/ReservaFolha.h"

namespace importacoes {

namespace {

constexpr int kPrimeiraColunaGrupos = 14;  // N
constexpr int kColunasPorGrupo = 5;
constexpr int kLarguraEvento = 3;
constexpr int kLarguraDescricao = 100;
constexpr int kLarguraReferencia = 10;
constexpr int kPrioridade = 7;

const QString kColunaServidor = QStringLiteral("E");
constexpr int kUltimaColuna = kPrimeiraColunaGrupos + kColunasPorGrupo * kGruposMensal - 1;  // CJ

Dinheiro valor(const planilha::PlanilhaCsv& p, int linha, int coluna) {
  const QString celula = p.celula(linha, coluna);
  const auto v = ValorMensal(celula);
  if (!v) RecusaCelula(linha, LetrasColuna(coluna), QStringLiteral("valor inválido"), celula);
  return *v;
}

bool linhaEmBranco(const planilha::PlanilhaCsv& p, int linha) {
  for (int coluna = 1; coluna <= kUltimaColuna; ++coluna)
    if (!p.celula(linha, coluna).trimmed().isEmpty()) return false;
  return true;
}

// A line that carries no event: the sheet is split by another separator, or has another
// layout, or is no sheet of this kind; its first cell shows which.
[[noreturn]] void recusaLinhaSemEvento(const planilha::PlanilhaCsv& p, int linha) {
  throw ErroImportacao(
      QStringLiteral("Atenção, linha %1 da planilha: nenhum evento nas colunas %2 a %3; o "
                     "separador ou o leiaute do arquivo não é o esperado (\"%4\").\n\nNada foi "
                     "importado.")
          .arg(linha)
          .arg(LetrasColuna(kPrimeiraColunaGrupos), LetrasColuna(kUltimaColuna),
               planilha::TrechoDaCelula(p.celula(linha, 1))));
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
  std::optional<Dinheiro> v;
  if (!separador) {
    v = ValorDosDigitos(numero);
  } else if (ValorDosDigitos(numero)) {
    v = planilha::ValorDaPlanilha(numero);
    if (v && v->centavos() < 0) v.reset();
  }
  if (v && celula.contains(u'-')) v = -*v;
  return v;
}

QDate DataDoLancamentoMensal(const PeriodoMensal& periodo) {
  bool okMes = false, okAno = false;
  const int mes = periodo.mes.toInt(&okMes), ano = periodo.ano.toInt(&okAno);
  if (!okMes || !okAno || mes < 1 || mes > 12) return {};
  const QDate primeiro(ano, mes, 1);
  return QDate(ano, mes, primeiro.daysInMonth());
}

QString TextoMotivoMensal(MotivoMensal motivo) {
  switch (motivo) {
    case MotivoMensal::ValorNegativo:
      return QStringLiteral("valor negativo");
    case MotivoMensal::ServidorNaoCadastrado:
      break;
  }
  return QStringLiteral("servidor não cadastrado");
}

QString TextoRecusadaMensal(const LinhaRecusadaMensal& r) {
  QString t = QStringLiteral("Linha %1 - Servidor : %2 Motivo : %3")
                  .arg(r.linha)
                  .arg(r.servidor, TextoMotivoMensal(r.motivo));
  if (!r.detalhe.isEmpty()) t += QStringLiteral(" (") + r.detalhe + u')';
  return t;
}

QStringList ResultadoMensal::textos() const {
  QStringList t;
  for (const LinhaRecusadaMensal& r : recusadas)
    t << TextoRecusadaMensal(r);
  return t;
}

LeituraMensal LeMensal(const planilha::PlanilhaCsv& p) {
  planilha::ExigeLinhaDeDados(p, 2);
  LeituraMensal lida;
  for (int linha = 2; linha <= p.ultimaLinha(); ++linha) {
    if (linhaEmBranco(p, linha)) continue;
    const QString servidor =
        MatriculaDaCelula(p.celula(linha, kColunaServidor), linha, kColunaServidor);
    QList<GrupoMensal> grupos;
    std::optional<LinhaRecusadaMensal> recusa;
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
      g.servidor = servidor;
      g.evento = evento;
      g.descricao = p.celula(linha, coluna + 1).left(kLarguraDescricao);
      g.referencia = p.celula(linha, coluna + 2).left(kLarguraReferencia);
      const Dinheiro credito = valor(p, linha, coluna + 3);
      const Dinheiro debito = valor(p, linha, coluna + 4);
      for (const auto& [quantia, deslocamento] : {std::pair{credito, 3}, std::pair{debito, 4}})
        if (quantia.centavos() < 0 && !recusa)
          recusa = LinhaRecusadaMensal{linha, servidor, MotivoMensal::ValorNegativo,
                                       QStringLiteral("coluna %1: %2")
                                           .arg(LetrasColuna(coluna + deslocamento),
                                                p.celula(linha, coluna + deslocamento).trimmed())};
      const bool credita = credito.centavos() > debito.centavos();
      g.tipo = credita ? QStringLiteral("C") : QStringLiteral("D");
      g.valor = credita ? credito : debito;
      grupos << g;
    }
    if (grupos.isEmpty()) recusaLinhaSemEvento(p, linha);
    if (recusa)
      lida.recusadas << *recusa;
    else
      lida.grupos << grupos;
  }
  return lida;
}

ResultadoMensal GravaMensal(bd::Conexao& conexao, const LeituraMensal& lida,
                            const PeriodoMensal& periodo, bool zerar, const Progresso& progresso) {
  ResultadoMensal r;
  r.recusadas = lida.recusadas;
  // Clearing deletes the entries of every period: it holds them all, in its own transaction.
  std::optional<regras::ReservaFolha> reserva;
  if (!zerar) reserva.emplace(conexao, periodo.mes, periodo.ano, Trabalho::PlanilhaMensal);
  bd::Transacao t(conexao);
  if (zerar) regras::ReservaTodasAsFolhas(t, conexao, Trabalho::PlanilhaMensal);

  QSet<QString> cadastrados;
  for (const bd::Linha& l : t.consultar(QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES")))
    cadastrados.insert(l[0].texto());
  QList<GrupoMensal> grupos;
  for (const GrupoMensal& g : lida.grupos) {
    if (cadastrados.contains(g.servidor)) {
      grupos << g;
    } else if (r.recusadas.isEmpty() || r.recusadas.last().linha != g.linha) {
      r.recusadas << LinhaRecusadaMensal{
          g.linha, g.servidor, MotivoMensal::ServidorNaoCadastrado, {}};
    }
  }
  std::stable_sort(
      r.recusadas.begin(), r.recusadas.end(),
      [](const LinhaRecusadaMensal& a, const LinhaRecusadaMensal& b) { return a.linha < b.linha; });
  // Nothing to book: nothing is deleted either.
  if (grupos.isEmpty()) return r;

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
    } else {
      ++r.existentes;
    }
    if (progresso) progresso(++feitos, int(grupos.size()));
  }
  // Every entry was there already: the new events stay out too.
  if (r.lancamentos == 0) {
    r.eventos = 0;
    return r;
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
