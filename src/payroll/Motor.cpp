#include "payroll/Motor.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <utility>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/dados/uWin1252.h"
#include "app/entrada/Conferencia.h"
#include "app/esquema/EventosSistema.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/uFormatacao.h"
#include "payroll/Calculo.h"
#include "payroll/ColunasFicha.h"
#include "payroll/ContextoBanco.h"
#include "payroll/EventosZerados.h"
#include "payroll/LogCalculo.h"
#include "payroll/LoteServidores.h"
#include "rules/PeriodoFolha.h"
#include "rules/ReservaFolha.h"
#include "rules/TabelasLegais.h"
#include "rules/TravaServidor.h"

namespace calculo {

namespace {

bool marcado(const bd::Valor& v) {
  return v.texto() == u"S";
}

Lancamento leLancamento(const bd::Linha& l) {
  Lancamento x;
  LeColunas(x, ColunasLancamento(), [&l](const QString& c) { return l[c]; });
  return x;
}

const QString kColunasLancamento =
    (QStringList{QStringLiteral("IDSERVIDOR")} + Nomes(ColunasLancamento()))
        .join(QStringLiteral(", "));

// The run reads its rows unordered and puts them in order itself: the engine's sorts (on
// disk for a period's rows, one set up per employee for his own) cost more than the reading.

// Two values of a column in the order of an ascending ORDER BY: nulls first, texts as the
// database sorts them.
int comparaColuna(const bd::Valor& a, const bd::Valor& b) {
  if (a.nulo() || b.nulo()) return int(b.nulo()) - int(a.nulo());
  if (a.tipo() == bd::Valor::Tipo::Texto) return win1252::comparaComoOBanco(a.texto(), b.texto());
  const std::int64_t x = a.inteiro(), y = b.inteiro();
  return x < y ? -1 : int(x > y);
}

struct Chave {
  QStringView coluna;
  bool descendente = false;
};

// The rows as ORDER BY `chaves` gives them; the keys must tell every two rows apart.
void ordena(QVector<const bd::Linha*>& ls, std::initializer_list<Chave> chaves) {
  if (ls.size() < 2) return;
  std::vector<std::pair<int, bool>> k;
  for (const Chave& c : chaves)
    k.emplace_back(ls.front()->colunas()->indice(c.coluna), c.descendente);
  std::sort(ls.begin(), ls.end(), [&k](const bd::Linha* a, const bd::Linha* b) {
    for (const auto& [i, descendente] : k)
      if (const int r = comparaColuna(a->valores()[i], b->valores()[i]))
        return descendente ? r > 0 : r < 0;
    return false;
  });
}

QVector<const bd::Linha*> emOrdem(const bd::Linhas& ls, std::initializer_list<Chave> chaves = {}) {
  QVector<const bd::Linha*> r;
  r.reserve(ls.size());
  for (const bd::Linha& l : ls)
    r.append(&l);
  ordena(r, chaves);
  return r;
}

// One employee's entries of a period, in PRIORIDADE, IDEVENTO, TIPO order.
QVector<Lancamento> lancamentosEmOrdem(QVector<const bd::Linha*> ls) {
  ordena(ls, {{u"PRIORIDADE"}, {u"IDEVENTO"}, {u"TIPO"}});
  QVector<Lancamento> r;
  r.reserve(ls.size());
  for (const bd::Linha* l : ls)
    r.append(leLancamento(*l));
  return r;
}
QVector<Lancamento> lancamentosEmOrdem(const bd::Linhas& ls) {
  return lancamentosEmOrdem(emOrdem(ls));
}

// Every entry of a period, by employee, in PRIORIDADE, IDEVENTO, TIPO order.
QHash<QString, QVector<Lancamento>> leLancamentos(bd::Conexao& con, const Periodo& periodo) {
  const bd::Linhas ls =
      con.consultar(QStringLiteral("SELECT %1 FROM FINANCEIRO WHERE MES = :MES AND ANO = :ANO")
                        .arg(kColunasLancamento),
                    periodo);
  QHash<QString, QVector<const bd::Linha*>> porServidor;
  for (const bd::Linha& l : ls)
    porServidor[l[0].texto()].append(&l);
  QHash<QString, QVector<Lancamento>> r;
  r.reserve(porServidor.size());
  for (auto i = porServidor.cbegin(); i != porServidor.cend(); ++i)
    r.insert(i.key(), lancamentosEmOrdem(i.value()));
  return r;
}

// The rows of a table of the employees with a month record in the period (the MENSAL key
// makes the join add no row), in the given order.
bd::Linhas leDoPeriodo(bd::Conexao& con, const QString& colunas, const QString& tabela,
                       const QString& ordem, const Periodo& periodo) {
  return con.consultar(QStringLiteral("SELECT X.IDSERVIDOR, %1 FROM %2 X JOIN MENSAL M ON "
                                      "M.IDSERVIDOR = X.IDSERVIDOR AND M.MES = :MES AND M.ANO = "
                                      ":ANO ORDER BY X.IDSERVIDOR, %3")
                           .arg(colunas, tabela, ordem),
                       periodo);
}

// The absence (SUSTADO, with its SEFIP movement code) or maternity (MATERNIDADE) periods of the
// period's employees.
QHash<QString, QVector<Afastamento>> leAfastamentos(bd::Conexao& con, const QString& tabela,
                                                    const Periodo& periodo) {
  const bool sustado = tabela == u"SUSTADO";
  QHash<QString, QVector<Afastamento>> r;
  for (const bd::Linha& l :
       leDoPeriodo(con,
                   QStringLiteral("X.MOVIMENTO, X.D_AFASTAMENTO, X.D_RETORNO") +
                       (sustado ? QStringLiteral(", X.MOVIMENTO_SEFIP") : QString()),
                   tabela, QStringLiteral("X.MOVIMENTO"), periodo))
    r[l[0].texto()].append(
        {l[1].texto(), l[2].data(), l[3].data(), sustado ? l[4].texto() : QString()});
  return r;
}

// The employee's columns the calculation reads, in fichaDasLinhas() order.
const QString kColunasServidor = QStringLiteral(
    "S.IDSERVIDOR, S.CPF, S.D_ADMISSAO, S.D_NASCIMENTO, S.D_DEMISSAO, S.DECIMO, S.IDVINCULO, "
    "S.VINCULO_PRINCIPAL, S.ORIGEM_PENSAO");

QString colunasMensal(const QString& prefixo) {
  return (Nomes(ColunasMensalLidas(), prefixo) + Nomes(ColunasMensalGravadas(), prefixo))
      .join(QStringLiteral(", "));
}

// The employees (S) with a month record (M) in the period.
const QString kServidoresDoPeriodo = QStringLiteral(
    "FROM SERVIDORES S JOIN MENSAL M ON M.IDSERVIDOR = S.IDSERVIDOR AND M.MES = :MES AND "
    "M.ANO = :ANO");
// The bonds of the register without a month record in the period, with what tells whether
// the period owes them pay (PeriodoDevePagar).
const QString kServidoresSemMensal = QStringLiteral(
    "SELECT S.IDSERVIDOR, S.SERVIDOR, S.D_ADMISSAO, S.D_DEMISSAO, S.DECIMO FROM SERVIDORES S "
    "WHERE NOT EXISTS (SELECT 1 FROM MENSAL M WHERE M.IDSERVIDOR = S.IDSERVIDOR AND M.MES = :MES "
    "AND M.ANO = :ANO) ORDER BY S.IDSERVIDOR");
// The key of the run's order: an employee's main bond, blank for a main bond.
const QString kChaveDaOrdem =
    QStringLiteral("COALESCE(TRIM(S.VINCULO_PRINCIPAL), '') AS ORDEM_VINCULO");

// The rows of the period's employees in the run's order: secondary bonds first (by their main
// bond's key, descending), then the main bonds, each in IDSERVIDOR order. The rows carry
// kChaveDaOrdem and IDSERVIDOR.
QVector<const bd::Linha*> naOrdemDaFolha(const bd::Linhas& ls) {
  return emOrdem(ls, {{u"ORDEM_VINCULO", true}, {u"IDSERVIDOR"}});
}

// The employees with a month record in the period, with the key of the run's order; or the
// one employee of `servidor`.
QString sqlFichas(bool umServidor) {
  return QStringLiteral("SELECT %4, %2%3 %5%1")
      .arg(umServidor ? QStringLiteral(" WHERE S.IDSERVIDOR = :S") : QString(),
           colunasMensal(QStringLiteral("M.")),
           umServidor ? QString() : QStringLiteral(", ") + kChaveDaOrdem, kColunasServidor,
           kServidoresDoPeriodo);
}

// The run's reading of one employee in the transaction that stores him: his month record,
// locked as it is read, then his own row.
const QString kMensalTravado = regras::SqlTravaMensal(colunasMensal(QString()));
const QString kServidor =
    QStringLiteral("SELECT %1 FROM SERVIDORES S WHERE S.IDSERVIDOR = :S").arg(kColunasServidor);

// One employee's entries of the period (lancamentosEmOrdem() orders them).
const QString kLancamentosDoServidor =
    QStringLiteral("SELECT %1 FROM FINANCEIRO WHERE IDSERVIDOR = :S AND MES = :MES AND ANO = :ANO")
        .arg(kColunasLancamento);

// An employee from his row (kColunasServidor first) and his month record's.
Ficha fichaDasLinhas(const bd::Linha& l, const bd::Linha& m) {
  Ficha f;
  f.idServidor = l[0].texto();
  f.cpf = l[1].texto();
  f.admissao = l[2].data();
  f.nascimento = l[3].data();
  f.demissao = l[4].data();
  f.decimo = marcado(l[5]);
  f.vinculo = l[6].texto();
  f.vinculoPrincipal = l[7].texto().trimmed();
  f.origemPensao = l[8].texto().trimmed();
  const auto mensal = [&m](const QString& c) { return m[c]; };
  LeColunas(f.mensal, ColunasMensalLidas(), mensal);
  LeColunas(f.mensal, ColunasMensalGravadas(), mensal);
  return f;
}

Ficha fichaDaLinha(const bd::Linha& l) {
  return fichaDasLinhas(l, l);
}

// The period's employees in the run's order; or the one employee of `servidor`.
QVector<Ficha> leFichas(bd::Conexao& con, const Periodo& periodo, const QString& servidor = {}) {
  bd::Parametros par(periodo);
  if (!servidor.isEmpty()) par(QStringLiteral("S"), servidor);
  const bd::Linhas ls = con.consultar(sqlFichas(!servidor.isEmpty()), par);
  QVector<Ficha> fichas;
  fichas.reserve(ls.size());
  if (!servidor.isEmpty()) {
    for (const bd::Linha& l : ls)
      fichas.append(fichaDaLinha(l));
    return fichas;
  }
  for (const bd::Linha* l : naOrdemDaFolha(ls))
    fichas.append(fichaDaLinha(*l));
  return fichas;
}

// Nothing of an employee is stored without its month record in the period.
ErroFolha semRegistroMensal(const QString& servidor, const Periodo& periodo) {
  return ErroFolha(QStringLiteral("Atenção, o servidor %1 não tem registro mensal na folha %2; "
                                  "nada foi gravado.")
                       .arg(servidor, periodo.texto()));
}

// One employee's dependants and his absence and maternity periods in one statement (the run
// reads them for every employee it stores), each level marked by NIVEL; detalhesEmOrdem()
// puts them in their key order. MARCA: a dependant's PERMANENTE, an absence's SEFIP movement.
const QString kDetalhesDoServidor = QStringLiteral(
    "SELECT 1 AS NIVEL, IDDEPENDENTE AS CHAVE, CAST(PERMANENTE AS VARCHAR(2)) AS MARCA, "
    "D_INSS AS D1, D_RPPS AS D2, D_IRRF AS D3 FROM DEPENDENTES WHERE IDSERVIDOR = :S "
    "UNION ALL SELECT 2, MOVIMENTO, MOVIMENTO_SEFIP, D_AFASTAMENTO, D_RETORNO, NULL FROM SUSTADO "
    "WHERE IDSERVIDOR = :S "
    "UNION ALL SELECT 3, MOVIMENTO, NULL, D_AFASTAMENTO, D_RETORNO, NULL FROM MATERNIDADE WHERE "
    "IDSERVIDOR = :S");

// The rows of kDetalhesDoServidor into the employee, each level in its key order.
void detalhesEmOrdem(const bd::Linhas& linhas, Ficha& f) {
  for (const bd::Linha* l : emOrdem(linhas, {{u"NIVEL"}, {u"CHAVE"}})) {
    const bd::Linha& x = *l;
    switch (x[0].inteiro()) {
      case 1:
        f.dependentes.append({marcado(x[2]), x[3].data(), x[4].data(), x[5].data()});
        break;
      case 2:
        f.sustados.append({x[1].texto(), x[3].data(), x[4].data(), x[2].texto()});
        break;
      default:
        f.maternidades.append({x[1].texto(), x[3].data(), x[4].data()});
        break;
    }
  }
}

// The run reads every input of an employee's calculation again inside the transaction that
// stores him (his month record, his own row, his entries, dependants, absence and maternity
// periods), so that what another workstation committed since the run began (a situation, a
// typed entry, a dependant) is calculated and kept, never overwritten by a month calculated
// from the copy read at the start. Its first statement locks his month record as it reads
// it: a clerk's save of the employee, which locks it first too, then waits for the run's
// commit instead of landing between its reading and its store.
class Releitura {
 public:
  Releitura(bd::Conexao& con, const Periodo& periodo)
      : mensal_(con, kMensalTravado),
        servidor_(con, kServidor),
        lancamentos_(con, kLancamentosDoServidor),
        detalhes_(con, kDetalhesDoServidor) {
    for (bd::Comando* c : {&mensal_, &lancamentos_})
      c->definir(periodo);
  }

  // Employee `s` as stored now. Throws ErroFolha when his month record or his row is gone,
  // bd::ErroBanco.
  Ficha le(bd::Transacao& t, const QString& s, const Periodo& periodo) {
    const bd::Linhas m = leMensal(t, s);
    if (m.isEmpty()) throw semRegistroMensal(s, periodo);
    const bd::Linhas linhas = servidor_.definir(QStringLiteral("S"), s).consultar(t);
    if (linhas.isEmpty()) throw semRegistroMensal(s, periodo);
    Ficha atual = fichaDasLinhas(linhas.front(), m.front());
    atual.lancamentos =
        lancamentosEmOrdem(lancamentos_.definir(QStringLiteral("S"), s).consultar(t));
    detalhesEmOrdem(detalhes_.definir(QStringLiteral("S"), s).consultar(t), atual);
    return atual;
  }

 private:
  // The lock waits, up to the connection's bounded wait, for a save that holds the row. When
  // that save committed meanwhile, the row, free now, is read and locked as that save left it;
  // one still held when the wait ran out is not waited for again: the employee is listed.
  bd::Linhas leMensal(bd::Transacao& t, const QString& servidor) {
    mensal_.definir(QStringLiteral("S"), servidor);
    try {
      return mensal_.consultar(t);
    } catch (const bd::ErroBanco& e) {
      if (!e.conflito() || e.ocupante().ativo) throw;
      return mensal_.consultar(t);
    }
  }

  bd::Comando mensal_, servidor_, lancamentos_, detalhes_;
};

// Who is in the run and in what order, with what the run needs of the others while it
// goes (the bonds of one person, their situations); each one's own inputs are read again
// where he is stored.
struct NaFila {
  QString idServidor, cpf, vinculoPrincipal, situacao;
  bool temPrincipal() const { return !vinculoPrincipal.isEmpty(); }
};

// The period's employees in the run's order (that of leFichas()).
QVector<NaFila> leFila(bd::Conexao& con, const Periodo& periodo) {
  const bd::Linhas ls = con.consultar(
      QStringLiteral("SELECT S.IDSERVIDOR, S.CPF, S.VINCULO_PRINCIPAL, M.SITUACAO, %1 %2")
          .arg(kChaveDaOrdem, kServidoresDoPeriodo),
      periodo);
  QVector<NaFila> fila;
  fila.reserve(ls.size());
  for (const bd::Linha* l : naOrdemDaFolha(ls))
    fila.append({(*l)[0].texto(), (*l)[1].texto(), (*l)[2].texto().trimmed(), (*l)[3].texto()});
  return fila;
}

// The stored columns that value a salary event's entry for its whole month, and those of its
// month record (kCamposDoMesInteiro).
const QVector<Coluna<Lancamento>>& colunasDoMesInteiro() {
  static const auto c = ColunasDosCampos(ColunasLancamento(), kCamposDoMesInteiro);
  return c;
}
const QVector<Coluna<Mensal>>& colunasDoMensalDoMesInteiro() {
  static const auto c = ColunasDosCampos(ColunasMensalLidas(), kCamposDoMensalDoMesInteiro);
  return c;
}

// The year's history of period "13" (:ANO, every period but "13") of the entries `filtro`
// picks: of each, its employee, period, event and value; of a salary event's
// (evento::kSalarios), read with historicoDe(), what values it for its whole month, of the entry
// and of its period's month record (MENSAL_DO_MES null where the period holds none of him).
QString sqlHistorico(bool salario, const QString& filtro) {
  if (!salario)
    return QStringLiteral(
               "SELECT F.IDSERVIDOR, F.MES, F.IDEVENTO, F.N_VALOR FROM FINANCEIRO F WHERE F.ANO = "
               ":ANO AND F.MES <> '13' AND ") +
           filtro;
  return QStringLiteral(
             "SELECT F.IDSERVIDOR, F.MES, %1, M.IDSERVIDOR AS MENSAL_DO_MES, %2 FROM FINANCEIRO F "
             "LEFT JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = "
             "F.ANO WHERE F.ANO = :ANO AND F.MES <> '13' AND ")
             .arg(Nomes(colunasDoMesInteiro(), QStringLiteral("F.")).join(QStringLiteral(", ")),
                  Nomes(colunasDoMensalDoMesInteiro(), QStringLiteral("M."))
                      .join(QStringLiteral(", "))) +
         filtro;
}

// An entry of sqlHistorico(true, ...) of period `mes`, its columns read by name: a salary
// event's with what values it for its whole month, where its period holds his month record.
LancamentoHistorico historicoDe(const QString& mes,
                                const std::function<bd::Valor(const QString&)>& valor) {
  Lancamento x;
  LeColunas(x, colunasDoMesInteiro(), valor);
  LancamentoHistorico h{mes, x.evento, x.valor};
  if (evento::kSalarios.contains(x.evento) && !valor(QStringLiteral("MENSAL_DO_MES")).nulo()) {
    Mensal m;
    LeColunas(m, colunasDoMensalDoMesInteiro(), valor);
    h.salario = LancamentoDoMes{std::move(x), std::move(m)};
  }
  return h;
}
LancamentoHistorico historicoDaLinha(const bd::Linha& l) {
  return historicoDe(l[1].texto(), [&l](const QString& c) { return l[c]; });
}

// The year's history of period "13", read once: only the entries of events that the
// thirteenth-salary pass can count (in the lists of 200 or 205) and those of 200 (the
// thirteenth already paid, which period "13" takes off), by employee, highest period first,
// then in IDEVENTO order. Read event by event through the FINANCEIRO index by event,
// so that the engine reads only those rows and not the whole year's.
QHash<QString, QVector<LancamentoHistorico>> leHistoricos(bd::Conexao& con,
                                                          const ContextoBanco& ctx, int ano) {
  QStringList contados{evento::kDecimoTerceiro};
  for (const QString& ev : {evento::kDecimoTerceiro, evento::kDecimoAnual})
    contados += ctx.eventosContados(ev);
  contados.removeDuplicates();
  QHash<QString, QVector<LancamentoHistorico>> historicos;
  const QString porEvento = QStringLiteral("F.IDEVENTO = :E");
  bd::Comando valores(con, sqlHistorico(false, porEvento));
  bd::Comando salarios(con, sqlHistorico(true, porEvento));
  for (bd::Comando* c : {&valores, &salarios})
    c->definir(QStringLiteral("ANO"), QString::number(ano));
  // One state of the year for all the events, as one statement would see it.
  bd::Transacao t(con, bd::Transacao::Visao::Instantanea);
  for (const QString& e : contados) {
    const bool salario = evento::kSalarios.contains(e);
    bd::Cursor cur = (salario ? salarios : valores).definir(QStringLiteral("E"), e).abrir(t);
    while (cur.proximo()) {
      // The code as stored: the lists compare codes as text.
      if (salario) {
        LancamentoHistorico h =
            historicoDe(cur.texto(1), [&cur](const QString& c) { return cur.valor(c); });
        if (h.evento == e) historicos[cur.texto(0)].append(std::move(h));
      } else if (const QString lido = cur.texto(2); lido == e) {
        historicos[cur.texto(0)].append({cur.texto(1), lido, cur.dinheiro(3)});
      }
    }
  }
  t.confirmar();
  for (QVector<LancamentoHistorico>& h : historicos)
    std::sort(h.begin(), h.end(), [](const LancamentoHistorico& a, const LancamentoHistorico& b) {
      if (const int r = win1252::comparaComoOBanco(a.mes, b.mes)) return r > 0;
      return win1252::comparaComoOBanco(a.evento, b.evento) < 0;
    });
  return historicos;
}

// The month records of a period as the calculation reads them (ColunasMensalLidas), by
// employee; of one employee when `servidor` is given: those of period "13"'s SEFIP month, which
// value its salary events (Fontes::mensalSefip).
QHash<QString, Mensal> leMensais(bd::Conexao& con, const Periodo& periodo,
                                 const QString& servidor = {}) {
  bd::Parametros par(periodo);
  QString sql = QStringLiteral("SELECT IDSERVIDOR, %1 FROM MENSAL WHERE MES = :MES AND ANO = :ANO")
                    .arg(Nomes(ColunasMensalLidas()).join(QStringLiteral(", ")));
  if (!servidor.isEmpty()) {
    sql += QStringLiteral(" AND IDSERVIDOR = :S");
    par(QStringLiteral("S"), servidor);
  }
  QHash<QString, Mensal> r;
  for (const bd::Linha& l : con.consultar(sql, par))
    LeColunas(r[l[0].texto()], ColunasMensalLidas(), [&l](const QString& c) { return l[c]; });
  return r;
}

using RegimesDoAno = std::array<std::optional<previdencia::Regime>, 12>;

// Whether the period can pay a thirteenth salary that counts its twelfths: period "13", and a
// monthly period (the birthday thirteenth).
bool contaAvosDoDecimo(const PeriodoDoCalculo& p) {
  return p.decimo() || p.folha.mensal();
}

// The scheme of each month record "01" to "12" of the thirteenth salary's year (the period's
// year), by employee, of one employee when `servidor` is given (ContaAvosDoDecimo).
QHash<QString, RegimesDoAno> leRegimesDoAno(bd::Conexao& con, const PeriodoDoCalculo& p,
                                            const QString& servidor = {}) {
  QHash<QString, RegimesDoAno> r;
  bd::Parametros parametros{{QStringLiteral("ANO"), QString::number(p.anoFolha())}};
  QString sql = QStringLiteral(
      "SELECT IDSERVIDOR, MES, ANO, DESCONTA_INSS, DESCONTA_RPPS FROM MENSAL WHERE ANO = :ANO "
      "AND MES BETWEEN '01' AND '12'");
  if (!servidor.isEmpty()) {
    sql += QStringLiteral(" AND IDSERVIDOR = :S");
    parametros(QStringLiteral("S"), servidor);
  }
  for (const bd::Linha& l : con.consultar(sql, parametros))
    if (const Periodo mes = Periodo::LeCampos(l[1].texto(), l[2].texto()); mes.mensal())
      r[l[0].texto()][std::size_t(mes.mes() - 1)] =
          previdencia::RegimeDoMes(l[3].texto(), l[4].texto());
  return r;
}

// An error's text with what it has to log besides (the database's codes, the engine's own
// text of a lost connection).
QString textoDoBanco(const std::exception& e) {
  const auto* f = dynamic_cast<const ErroFolha*>(&e);
  const QString detalhes = f ? f->detalhes() : QString();
  return detalhes.isEmpty() ? TextoDoErro(e) : TextoDoErro(e) + u' ' + detalhes;
}

// The failure of one employee for the clerk: a conflict with another workstation in words,
// naming who held him; any other error of the database (a trigger's exception, a constraint)
// said in words, its text kept for the log; the system's own refusals as they are.
FalhaServidor falhaDoServidor(bd::Conexao& con, const QString& servidor, const std::exception& e) {
  // The connection gone, his name cannot be read: no call reaches the database any more.
  const QString nome = con.perdida() ? QString() : regras::NomeDoServidor(con, servidor);
  FalhaServidor f{servidor, nome, TextoDoErro(e), {}};
  const auto* b = dynamic_cast<const bd::ErroBanco*>(&e);
  if (!b) return f;
  f.detalhe = textoDoBanco(e);
  if (b->conflito())
    f.mensagem = regras::MensagemServidorEmGravacaoNoCalculo(servidor, f.nome, QuemSegura(*b));
  else if (b->conexaoPerdida())
    f.mensagem = MensagemCalculoNaoGravado(servidor, f.nome);
  else if (!b->codigos().isEmpty())
    f.mensagem = MensagemCalculoRecusadoPeloBanco(servidor, f.nome);
  else
    f.detalhe.clear();  // the data layer's own words
  return f;
}

const QSet<QString> kForaDosOutrosVinculos(evento::kForaDosOutrosVinculos.begin(),
                                           evento::kForaDosOutrosVinculos.end());

// The contribution events, each with the statutory table it reads and that table's name
// for the clerk: the monthly ones (also those of period "13"), then the thirteenth salary's
// paid in a birthday month.
struct Contribuicao {
  const QString& evento;
  regras::Tabela tabela;
  const char* nome;
};
const Contribuicao kContribuicoes[] = {
    {evento::kInss, regras::Tabela::Inss, "INSS"},
    {evento::kRpps, regras::Tabela::Rpps, "RPPS"},
    {evento::kIrrf, regras::Tabela::Irrf, "IRRF"},
    {evento::kInssDecimo, regras::Tabela::Inss, "INSS"},
    {evento::kRppsDecimo, regras::Tabela::Rpps, "RPPS"},
    {evento::kIrrfDecimo, regras::Tabela::Irrf, "IRRF"},
};

// The contribution events the run entered, and for each the credits of the period that its
// base leaves out: those of the employees who got it, as long as none of them had a credit
// its base lists or a contribution other than 0,00. A base of the monthly salary alone, in
// period "13" (whose credit is 200), is the usual case.
class CreditosForaDaBase {
 public:
  explicit CreditosForaDaBase(const Catalogo& c) : c_(c) {}

  void observa(const Ficha& f) {
    QSet<QString> creditos;
    for (const Lancamento& x : f.lancamentos)
      if (x.tipo == u"C" && !x.valor.zero()) creditos.insert(x.evento);
    for (const Lancamento& x : f.lancamentos) {
      lancados_.insert(x.evento);
      if (!x.automatico() || !ehContribuicao(x.evento) || creditos.isEmpty() ||
          comBase_.contains(x.evento))
        continue;
      const bool naBase = std::any_of(creditos.begin(), creditos.end(),
                                      [&](const QString& e) { return c_.naBase(x.evento, e); });
      if (naBase || !x.valor.zero()) {
        comBase_.insert(x.evento);
        fora_.remove(x.evento);
      } else {
        fora_[x.evento] += creditos;
      }
    }
  }
  const QSet<QString>& lancados() const { return lancados_; }
  // The credits left out of the event's base, sorted; empty when its base had one of someone's.
  QStringList fora(const QString& evento) const {
    const QSet<QString> f = fora_.value(evento);
    QStringList r(f.begin(), f.end());
    r.sort();
    return r;
  }

 private:
  static bool ehContribuicao(const QString& e);
  const Catalogo& c_;
  QSet<QString> lancados_, comBase_;
  QHash<QString, QSet<QString>> fora_;
};

bool CreditosForaDaBase::ehContribuicao(const QString& e) {
  return std::any_of(std::begin(kContribuicoes), std::end(kContribuicoes),
                     [&](const Contribuicao& c) { return c.evento == e; });
}

// The family allowances, each with the table it reads, as kContribuicoes gives the
// contributions'.
const Contribuicao kFamilias[] = {
    {evento::kFamiliaInss, regras::Tabela::SalarioFamiliaInss, "Salário Família - INSS"},
    {evento::kFamiliaRpps, regras::Tabela::SalarioFamiliaRpps, "Salário Família - RPPS"},
};

// Credits named in a warning; the rest are left at "...".
constexpr int kCreditosNomeados = 8;

// What the run's end summary warns about, for the contribution events it entered: each
// table without a version in force at `data` once, then each version in force (the family
// allowances' too) with figures no table means, then each event whose base lists nothing,
// then each whose base lists none of the credits it was entered with. All give a contribution
// that no failure reports: 0,00, or one the table's own figures make wrong.
QStringList avisosDasContribuicoes(const ContextoBanco& ctx, const QDate& data,
                                   const CreditosForaDaBase& creditos) {
  const QSet<QString>& lancados = creditos.lancados();
  QStringList avisos;
  std::array<bool, regras::kTabelas.size()> vistas{};
  for (const Contribuicao& c : kContribuicoes) {
    bool& vista = vistas[std::size_t(c.tabela)];
    if (!lancados.contains(c.evento) || vista) continue;
    vista = true;
    if (!ctx.tabelaEmVigor(c.tabela, data))
      avisos << QStringLiteral("Atenção, nenhuma tabela de %1 em vigor em %2")
                    .arg(QString::fromUtf8(c.nome), data.toString(QStringLiteral("dd/MM/yyyy")));
  }
  // A version stored before its checks, or by an older database, with figures no table means
  // (a negative rate, bands out of order): applied as it is, and named, with where to mend it.
  std::array<bool, regras::kTabelas.size()> conferidas{};
  const auto confere = [&](const Contribuicao& c) {
    bool& conferida = conferidas[std::size_t(c.tabela)];
    if (!lancados.contains(c.evento) || conferida) return;
    conferida = true;
    const regras::VersaoComProblemas v = ctx.problemasDaTabela(c.tabela, data);
    if (v.problemas.isEmpty()) return;
    avisos << QStringLiteral(
                  "Atenção, a tabela de %1 em vigor em %2 (Sequência %3, de %4) tem valores "
                  "errados, e o cálculo os aplicou como estão: %5. Corrija-a em \"Parâmetros\" "
                  "e calcule a folha de novo")
                  .arg(QString::fromUtf8(c.nome), data.toString(QStringLiteral("dd/MM/yyyy")), v.id,
                       v.data.toString(QStringLiteral("dd/MM/yyyy")),
                       v.problemas.join(QStringLiteral("; ")));
  };
  for (const Contribuicao& c : kContribuicoes)
    confere(c);
  for (const Contribuicao& c : kFamilias)
    confere(c);
  for (const Contribuicao& c : kContribuicoes) {
    if (lancados.contains(c.evento) && !ctx.temEventosDeBase(c.evento))
      avisos << QStringLiteral("Atenção, o evento %1 não possui eventos de base").arg(c.evento);
  }
  for (const Contribuicao& c : kContribuicoes) {
    QStringList fora = creditos.fora(c.evento);
    if (fora.isEmpty() || !ctx.temEventosDeBase(c.evento)) continue;
    if (fora.size() > kCreditosNomeados) {
      fora.erase(fora.begin() + kCreditosNomeados, fora.end());
      fora << QStringLiteral("...");
    }
    avisos << QStringLiteral(
                  "Atenção, o evento %1 ficou 0,00 para todos: sua base (\"Base de "
                  "Cálculo ( + )\" em \"Eventos\") não inclui nenhum dos créditos "
                  "da folha (%2)")
                  .arg(c.evento, fora.join(QStringLiteral(", ")));
  }
  return avisos;
}

// The employees' events valued at zero that the warnings above do not tell already, each
// named: those warnings say, for everyone, that a contribution's base lists nothing, that its
// table has no version in force, or that its base left out every credit.
QStringList avisosDosZerados(bd::Conexao& con, const ContextoBanco& ctx,
                             const CreditosForaDaBase& creditos,
                             QVector<ZeradoDoServidor> zerados) {
  QHash<QString, QString> nomes;
  QVector<ZeradoDoServidor> nomeados;
  for (ZeradoDoServidor& z : zerados) {
    const QString& e = z.zerado.evento;
    const CausaZero causa = z.zerado.causa;
    if (EventoDeContribuicao(e) &&
        (causa == CausaZero::SemTabela || !ctx.temEventosDeBase(e) ||
         (causa == CausaZero::BaseSemCreditos && !creditos.fora(e).isEmpty())))
      continue;
    auto nome = nomes.constFind(z.servidor);
    if (nome == nomes.constEnd())
      nome = nomes.insert(z.servidor, regras::NomeDoServidor(con, z.servidor));
    z.nome = *nome;
    nomeados << z;
  }
  return AvisosZerados(nomeados);
}

// The bonds the period owes pay to (PeriodoDevePagar) that the run left out for having no month
// record in it, each named, with why and what to do: the warning of the run's end. A
// complementary period owes no one of itself, and names none. A period no one has a month record
// of is told to be generated. Empty when there is nothing to tell.
QString avisoSemRegistroMensal(bd::Conexao& con, const PeriodoDoCalculo& p,
                               bool periodoComMensais) {
  const QDate fim = p.dataDasEntradas();
  if (!fim.isValid()) return {};
  QStringList devidos;
  for (const bd::Linha& l : con.consultar(kServidoresSemMensal, p.folha)) {
    Ficha f;
    f.admissao = l[2].data();
    f.demissao = l[3].data();
    f.decimo = marcado(l[4]);
    if (PeriodoDevePagar(f, p))
      devidos << QStringLiteral("%1 - %2").arg(l[0].texto().trimmed(), l[1].texto().trimmed());
  }
  // A period no employee has a month record of was never generated.
  const QString naoGerada = QStringLiteral(
      "Nenhum servidor tem registro mensal nesta folha: se ela ainda não foi gerada, gere-a "
      "(\"Gerar/Atualizar Folha de Pagamento\")");
  if (devidos.isEmpty())
    return periodoComMensais ? QString()
                             : QStringLiteral("Atenção, nada foi calculado na folha %1/%2. %3.")
                                   .arg(p.folha.mm(), p.folha.aaaa(), naoGerada);
  const auto data = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
  // Why the period owes them, by its kind.
  const QString devem =
      p.decimo() ? QStringLiteral(
                       "têm direito ao décimo terceiro salário do ano (\"Décimo\" marcado no "
                       "cadastro, admitidos e não demitidos até %1)")
                       .arg(data(fim))
                 : QStringLiteral(
                       "estavam em exercício no mês (admitidos até %1 e não demitidos antes "
                       "de %2)")
                       .arg(data(fim), data(QDate(fim.year(), fim.month(), 1)));
  QString aviso =
      QStringLiteral(
          "Atenção, estes servidores não têm registro mensal na folha %1/%2 e ficaram fora do "
          "cálculo: nada foi calculado nem pago para eles, que %3. Abra cada um em "
          "\"Servidores\" nesta folha, clique em \"Alterar\" e em \"Salvar\", que lhe dá o "
          "registro mensal (copiado do último que ele tem; confira a aba \"Institucional\"), e "
          "calcule a folha de novo.")
          .arg(p.folha.mm(), p.folha.aaaa(), devem);
  if (!periodoComMensais) aviso += u' ' + naoGerada + QStringLiteral(" em vez disso.");
  return aviso + u'\n' + devidos.join(u'\n');
}

// The employees a thirteenth salary of the period would have paid though they were dismissed
// by its date, each named with his dismissal: the warning of the run's end.
QString avisoDecimoNaRescisao(bd::Conexao& con, const PeriodoDoCalculo& p,
                              const QVector<std::pair<QString, QDate>>& demitidos) {
  if (demitidos.isEmpty()) return {};
  QString aviso =
      QStringLiteral(
          "Atenção, estes servidores foram demitidos até %1 e não recebem décimo terceiro "
          "salário na folha %2/%3: o décimo terceiro do servidor demitido é pago na rescisão, que "
          "o sistema não calcula.")
          .arg(p.dataDasEntradas().toString(QStringLiteral("dd/MM/yyyy")), p.folha.mm(),
               p.folha.aaaa());
  for (const auto& [servidor, demissao] : demitidos)
    aviso += QStringLiteral("\n%1 - %2: demitido em %3")
                 .arg(servidor, regras::NomeDoServidor(con, servidor),
                      demissao.toString(QStringLiteral("dd/MM/yyyy")));
  return aviso;
}

// The employees whose thirteenth salary already paid in the year (the birthday month's)
// exceeds the year's thirteenth, so that period "13" paid them 0,00, each named with both
// amounts: the warning of the run's end.
QString avisoDecimoExcedido(bd::Conexao& con, const PeriodoDoCalculo& p,
                            const QVector<std::pair<QString, DecimoExcedido>>& excedidos) {
  if (excedidos.isEmpty()) return {};
  QString aviso =
      QStringLiteral(
          "Atenção, estes servidores já receberam em %1, no mês do aniversário, mais que o "
          "décimo terceiro salário do ano: o evento 200 ficou 0,00 na folha %2/%3.")
          .arg(p.anoHistorico)
          .arg(p.folha.mm(), p.folha.aaaa());
  for (const auto& [servidor, d] : excedidos)
    aviso += QStringLiteral("\n%1 - %2: décimo terceiro do ano %3, pago no aniversário %4")
                 .arg(servidor, regras::NomeDoServidor(con, servidor),
                      FormataNumero(kMascaraDinheiro, d.doAno),
                      FormataNumero(kMascaraDinheiro, d.jaPago));
  return aviso;
}

}  // namespace

// --- Store -------------------------------------------------------------------------------

struct Gravador::Comandos {
  Comandos(bd::Conexao& con)
      : apagaAutomaticos(con, ExclusaoLancamentosAutomaticos()),
        apagaUm(con, QStringLiteral("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = :S AND MES = :MES "
                                    "AND ANO = :ANO AND IDEVENTO = :E")),
        insere(con, InsercaoLancamento()),
        mensal(con, AtualizacaoMensal()) {}
  bd::Comando apagaAutomaticos, apagaUm, insere, mensal;
};

Gravador::Gravador(bd::Conexao& con, const Periodo& periodo)
    : con_(con), periodo_(periodo), cmd_(std::make_unique<Comandos>(con)) {}

Gravador::~Gravador() = default;

void Gravador::grava(const Ficha& f, const QVector<Lancamento>& guardados) {
  bd::Transacao t(con_);
  grava(t, f, guardados);
  t.confirmar();
}

void Gravador::grava(bd::Transacao& t, const Ficha& f, const QVector<Lancamento>& guardados) {
  // Every automatic row is rebuilt; a typed row the calculation left as it was stays in the
  // database untouched (its NULLs too), one it replaced or changed is deleted by its key.
  QSet<QString> mantidos;
  for (const Lancamento& g : guardados)
    if (!g.automatico() && f.lancamentos.contains(g)) mantidos.insert(g.evento);
  int k = 0;
  for (const QString& v : {f.idServidor, periodo_.mm(), periodo_.aaaa()})
    cmd_->apagaAutomaticos.definirPosicao(k++, v);
  cmd_->apagaAutomaticos.executar(t);
  for (const Lancamento& g : guardados)
    if (!g.automatico() && !mantidos.contains(g.evento))
      cmd_->apagaUm
          .definir(bd::Parametros(periodo_)(QStringLiteral("S"), f.idServidor)(QStringLiteral("E"),
                                                                               g.evento))
          .executar(t);
  for (const Lancamento& x : f.lancamentos) {
    if (!x.automatico() && mantidos.contains(x.evento)) continue;
    bd::Comando& c = cmd_->insere;
    DefineInsercaoLancamento(c, f.idServidor, periodo_, x);
    c.executar(t);
  }
  int i = 0;
  ParaCadaColuna(f.mensal, ColunasMensalGravadas(),
                 [&](const QString&, const bd::Valor& v) { cmd_->mensal.definirPosicao(i++, v); });
  for (const bd::Valor& v :
       {bd::Valor(f.idServidor), bd::Valor(periodo_.mm()), bd::Valor(periodo_.aaaa())})
    cmd_->mensal.definirPosicao(i++, v);
  // If the month record is gone (or, against its key, doubled) nothing of the employee is
  // stored.
  if (const int alterados = cmd_->mensal.executar(t); alterados != 1)
    throw alterados == 0
        ? semRegistroMensal(f.idServidor, periodo_)
        : ErroFolha(QStringLiteral("Atenção, o servidor %1 tem %4 registros mensais na folha "
                                   "%2/%3; nada foi gravado.")
                        .arg(f.idServidor, periodo_.mm(), periodo_.aaaa())
                        .arg(alterados));
}

QString MensagemCalculoNaoGravado(const QString& servidor, const QString& nome) {
  return QStringLiteral(
             "Atenção, o cálculo d%1 não foi gravado: o banco de dados não confirmou a "
             "gravação. Ele continua como estava; atualize a folha de novo para calculá-lo.")
      .arg(regras::OServidor(servidor, nome));
}

QString MensagemCalculoRecusadoPeloBanco(const QString& servidor, const QString& nome) {
  return QStringLiteral(
             "Atenção, o cálculo d%1 não foi gravado: o banco de dados recusou a gravação. Ele "
             "continua como estava; o motivo dado pelo banco de dados está no registro do "
             "sistema (folha.calculo).")
      .arg(regras::OServidor(servidor, nome));
}

// --- One employee from the database ---------------------------------------------------------

PeriodoDoCalculo MontaPeriodoDoCalculo(const EstadoPeriodo& ep, const Periodo& periodo,
                                       const Ajustes& ajustes) {
  PeriodoDoCalculo p;
  p.folha = periodo;
  p.sefip = periodo.competenciaSefip(ep.mesSefip, ep.anoSefip);
  p.mesDe30Dias = ajustes.mesDe30Dias;
  if (!p.dataDasEntradas().isValid()) throw ErroFolha(regras::MensagemSemCompetenciaSefip(periodo));
  // The thirteenth salary counts the year its row names (its own year when none); a year
  // that is none would count an empty history and pay nothing in silence.
  p.anoHistorico = periodo.ano();
  if (const QString ano = ep.anoInformacao.trimmed(); !ano.isEmpty()) {
    QString problema;
    if (const std::optional<int> lido = leitura::LeAno(ano, &problema))
      p.anoHistorico = *lido;
    else if (p.decimo())
      throw ErroFolha(QStringLiteral("Atenção, procedimento cancelado! O campo \"Ano "
                                     "Informação\" da folha %1 em Parâmetros, \"%2\", não é "
                                     "um ano: %3.")
                          .arg(periodo.texto(), ep.anoInformacao, problema));
  }
  return p;
}

namespace {

// One employee's history of the year, every event, in the history's order.
const QString kHistorico =
    sqlHistorico(true, QStringLiteral("F.IDSERVIDOR = :S ORDER BY F.MES DESC, F.IDEVENTO"));

}  // namespace

Fontes FontesDoServidor(bd::Conexao& con, const PeriodoDoCalculo& p, const Ficha& f) {
  Fontes fontes;
  fontes.creditosOutrosVinculos = [&con, p](const Ficha& x) {
    // Summed by event so that the events left out are named once, in the same set the run
    // over all employees uses.
    // One person's bonds: the CPF compared by its digits, as every path compares it, whatever
    // form each bond keeps it in.
    const QString cpf = entrada::DigitosDoDocumento(x.cpf);
    Dinheiro soma;
    for (const bd::Linha& l : con.consultar(
             QStringLiteral(
                 "SELECT F.IDEVENTO, S.CPF, SUM(F.N_VALOR) FROM FINANCEIRO F "
                 "JOIN SERVIDORES S ON S.IDSERVIDOR = F.IDSERVIDOR "
                 "JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO "
                 "WHERE F.TIPO = 'C' AND F.IDSERVIDOR <> :ID AND F.MES = :MES AND F.ANO = :ANO "
                 "AND TRIM(S.VINCULO_PRINCIPAL) = :ID AND M.SITUACAO = 'ATIVO' "
                 "GROUP BY F.IDEVENTO, S.CPF"),
             bd::Parametros(p.folha)(QStringLiteral("ID"), x.idServidor)))
      if (entrada::DigitosDoDocumento(l[1].texto()) == cpf &&
          !kForaDosOutrosVinculos.contains(l[0].texto().trimmed()))
        soma += l[2].dinheiro();
    return soma;
  };
  fontes.retencaoPensao = [&con, p](const QString& servidor, int coluna) {
    static const char* colunas[] = {"PENSAO_TIPO", "PENSAO_TIPO_02", "PENSAO_TIPO_03"};
    return con
        .valor(QStringLiteral("SELECT COALESCE(SUM(F.N_VALOR), 0) FROM FINANCEIRO F "
                              "JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO WHERE F.IDSERVIDOR = :S "
                              "AND F.MES = :MES AND F.ANO = :ANO AND E.%1 = '01'")
                   .arg(QString::fromLatin1(colunas[coluna])),
               bd::Parametros(p.folha)(QStringLiteral("S"), servidor))
        .dinheiro();
  };
  if (p.acimaDe12())
    for (const bd::Linha& l :
         con.consultar(QStringLiteral("SELECT %1 FROM FINANCEIRO WHERE IDSERVIDOR = :S AND "
                                      "MES = :MES AND ANO = :ANO ORDER BY PRIORIDADE, IDEVENTO, "
                                      "TIPO")
                           .arg(kColunasLancamento),
                       bd::Parametros(*p.sefip)(QStringLiteral("S"), f.idServidor)))
      fontes.lancamentosSefip.append(leLancamento(l));
  if (p.decimo()) {
    for (const bd::Linha& l :
         con.consultar(kHistorico, {{QStringLiteral("S"), f.idServidor},
                                    {QStringLiteral("ANO"), QString::number(p.anoHistorico)}}))
      fontes.historico.append(historicoDaLinha(l));
    if (const QHash<QString, Mensal> m = leMensais(con, *p.sefip, f.idServidor); !m.isEmpty())
      fontes.mensalSefip = m.begin().value();
  }
  if (contaAvosDoDecimo(p))
    fontes.regimesDoAno = leRegimesDoAno(con, p, f.idServidor).value(f.idServidor);
  return fontes;
}

std::optional<Ficha> FichaDoServidor(bd::Conexao& con, const QString& servidor,
                                     const Periodo& periodo) {
  QVector<Ficha> fs = leFichas(con, periodo, servidor);
  if (fs.isEmpty()) return std::nullopt;
  Ficha f = fs.front();
  const bd::Parametros s{{QStringLiteral("S"), servidor}};
  f.lancamentos = lancamentosEmOrdem(con.consultar(
      kLancamentosDoServidor, bd::Parametros(periodo)(QStringLiteral("S"), servidor)));
  detalhesEmOrdem(con.consultar(kDetalhesDoServidor, s), f);
  return f;
}

namespace {

// The period's employees with their entries, dependants and absence and maternity periods,
// each read with one query; `lancamentos` gets every entry of the period by employee.
QVector<Ficha> leFichasCompletas(bd::Conexao& con, const Periodo& periodo,
                                 QHash<QString, QVector<Lancamento>>& lancamentos) {
  QVector<Ficha> fichas = leFichas(con, periodo);
  lancamentos = leLancamentos(con, periodo);
  const DetalhesDoPeriodo d = LeDetalhesDoPeriodo(con, periodo);
  for (Ficha& f : fichas) {
    f.lancamentos = lancamentos.value(f.idServidor);
    f.sustados = d.sustados.value(f.idServidor);
    f.maternidades = d.maternidades.value(f.idServidor);
    f.dependentes = d.dependentes.value(f.idServidor);
  }
  return fichas;
}

}  // namespace

DetalhesDoPeriodo LeDetalhesDoPeriodo(bd::Conexao& con, const Periodo& periodo) {
  DetalhesDoPeriodo d;
  d.sustados = leAfastamentos(con, QStringLiteral("SUSTADO"), periodo);
  d.maternidades = leAfastamentos(con, QStringLiteral("MATERNIDADE"), periodo);
  for (const bd::Linha& l :
       leDoPeriodo(con, QStringLiteral("X.PERMANENTE, X.D_INSS, X.D_RPPS, X.D_IRRF"),
                   QStringLiteral("DEPENDENTES"), QStringLiteral("X.IDDEPENDENTE"), periodo))
    d.dependentes[l[0].texto()].append({marcado(l[1]), l[2].data(), l[3].data(), l[4].data()});
  return d;
}

QVector<Ficha> FichasDoPeriodo(bd::Conexao& con, const Periodo& periodo) {
  QHash<QString, QVector<Lancamento>> lancamentos;
  return leFichasCompletas(con, periodo, lancamentos);
}

// --- The run -----------------------------------------------------------------------------

ResumoExecucao Motor::calcula(const Periodo& periodo, const Ajustes& ajustes,
                              const Progresso& progresso) {
  ResumoExecucao r;
  // Held until the run returns: a second run of the period is refused at once, and nothing
  // closes the period under this one.
  const regras::ReservaFolha reserva(con_, periodo, Trabalho::Calculo,
                                     regras::ReservaFolha::SeFechada::Aceita);
  const EstadoPeriodo ep = LePeriodo(con_, periodo);
  if (!ep.aberto()) {
    r.folhaFechada = true;
    return r;
  }
  const PeriodoDoCalculo p = MontaPeriodoDoCalculo(ep, periodo, ajustes);
  const std::unique_ptr<ContextoBanco> ctx = ContextoBanco::Carrega(con_, ajustes);
  const QVector<NaFila> fila = leFila(con_, periodo);
  // What every employee holds in the database; an employee's rows are replaced by what the
  // run stores for it, so later employees read this run's results.
  QHash<QString, QVector<Lancamento>> guardados = leLancamentos(con_, periodo);
  QHash<QString, QString> situacoes;
  QHash<QString, QVector<int>> secundarios;  // main bond -> its other bonds
  for (int i = 0; i < fila.size(); ++i) {
    situacoes.insert(fila[i].idServidor, fila[i].situacao);
    if (fila[i].temPrincipal()) secundarios[fila[i].vinculoPrincipal].append(i);
  }
  const QHash<QString, QVector<Lancamento>> sefip =
      p.acimaDe12() ? leLancamentos(con_, *p.sefip) : QHash<QString, QVector<Lancamento>>();
  QHash<QString, QVector<LancamentoHistorico>> historicos;
  QHash<QString, Mensal> mensaisSefip;
  if (p.decimo()) {
    historicos = leHistoricos(con_, *ctx, p.anoHistorico);
    mensaisSefip = leMensais(con_, *p.sefip);
  }
  QHash<QString, RegimesDoAno> regimesDoAno;
  if (contaAvosDoDecimo(p)) regimesDoAno = leRegimesDoAno(con_, p);
  Fontes fontes;
  fontes.creditosOutrosVinculos = [&](const Ficha& f) {
    Dinheiro soma;
    for (int i : secundarios.value(f.idServidor)) {
      const NaFila& o = fila[i];
      if (entrada::DigitosDoDocumento(o.cpf) != entrada::DigitosDoDocumento(f.cpf) ||
          situacoes.value(o.idServidor) != u"ATIVO")
        continue;
      for (const Lancamento& x : guardados.value(o.idServidor))
        if (x.tipo == u"C" && !kForaDosOutrosVinculos.contains(x.evento)) soma += x.valor;
    }
    return soma;
  };
  fontes.retencaoPensao = [&](const QString& servidor, int coluna) {
    Dinheiro soma;
    for (const Lancamento& x : guardados.value(servidor))
      if (const Evento* e = ctx->evento(x.evento))
        if (e->pensao[std::size_t(coluna)] == u"01") soma += x.valor;
    return soma;
  };

  // A store lost with its batch (the connection gone): the employee is listed, and what the
  // employees after him read of the others is read again from the database, once.
  bool releGuardados = false;
  const auto perdido = [&](const QString& s, const std::exception& e) {
    // Counted out first: the count holds even when telling him fails too (the memory gone).
    --r.calculados;
    releGuardados = true;
    QString nome;
    try {
      RegistraFalha(lcCalculo, QStringLiteral("Gravação do servidor ") + s, e);
      if (!con_.perdida()) nome = regras::NomeDoServidor(con_, s);
    } catch (const std::exception&) {
      // His name unread: he is listed by his code.
    }
    r.falhas.append({s, nome, MensagemCalculoNaoGravado(s, nome), textoDoBanco(e)});
  };
  const auto releGuardadosSePerdidos = [&] {
    if (!std::exchange(releGuardados, false)) return;
    // Unread, the connection is gone and every employee after fails on his own reading.
    try {
      guardados = leLancamentos(con_, periodo);
      for (const NaFila& n : leFila(con_, periodo))
        situacoes.insert(n.idServidor, n.situacao);
    } catch (const std::exception& e) {
      RegistraFalha(lcCalculo, QStringLiteral("Releitura da folha depois da perda"), e);
    }
  };
  Gravador gravador(con_, periodo);
  Releitura releitura(con_, periodo);
  LoteServidores lote(con_, perdido);
  CreditosForaDaBase creditos(*ctx);
  QVector<ZeradoDoServidor> zerados;
  QVector<std::pair<QString, QDate>> decimoNaRescisao;
  QVector<std::pair<QString, DecimoExcedido>> decimoExcedido;
  QVector<ReferenciaIncertaDoServidor> referenciasIncertas;
  const int total = int(fila.size());
  r.total = total;
  // The caller learns the total once the period is read, before the first employee.
  if (progresso) progresso(0, total);
  for (int i = 0; i < total; ++i) {
    const NaFila& f = fila[i];
    releGuardadosSePerdidos();
    try {
      fontes.lancamentosSefip = sefip.value(f.idServidor);
      fontes.historico = historicos.take(f.idServidor);
      fontes.mensalSefip.reset();
      if (auto m = mensaisSefip.constFind(f.idServidor); m != mensaisSefip.cend())
        fontes.mensalSefip = *m;
      fontes.regimesDoAno = regimesDoAno.take(f.idServidor);
      Ficha atual;
      Observacoes obs;
      lote.grava(f.idServidor, [&](bd::Transacao& t) {
        atual = releitura.le(t, f.idServidor, periodo);
        if (aoReler_) aoReler_(f.idServidor);
        // The entries as the database holds them now: typed rows the calculation leaves as
        // they are stay untouched.
        const QVector<Lancamento> lidos = atual.lancamentos;
        obs = CalculaServidor(atual, p, *ctx, fontes);
        gravador.grava(t, atual, lidos);
      });
      creditos.observa(atual);
      for (const EventoZerado& z : EventosZerados(atual, p, *ctx, fontes, obs))
        zerados.append({f.idServidor, {}, z});
      if (DecimoNaRescisao(atual, p)) decimoNaRescisao.append({f.idServidor, atual.demissao});
      if (obs.decimoExcedido) decimoExcedido.append({f.idServidor, *obs.decimoExcedido});
      if (obs.referenciaIncerta)
        referenciasIncertas.append({f.idServidor, {}, *obs.referenciaIncerta});
      guardados.insert(f.idServidor, atual.lancamentos);
      situacoes.insert(f.idServidor, atual.mensal.situacao);
      ++r.calculados;
    } catch (const std::exception& e) {
      r.maquina = FalhaDaMaquinaDe(e);
      try {
        RegistraFalha(lcCalculo, QStringLiteral("Cálculo do servidor ") + f.idServidor, e);
        if (!r.maquina) r.falhas.append(falhaDoServidor(con_, f.idServidor, e));
      } catch (const std::exception& aoDizer) {
        // Telling his failure failed as well: the memory gone, or the connection lost reading
        // his name. The run stops on that cause; a fault of the program goes on up as before.
        if (!r.maquina) r.maquina = FalhaDaMaquinaDe(aoDizer);
        if (!r.maquina && !con_.perdida()) throw;
      }
    }
    // The connection gone, or the machine at fault, every employee after would fail the same
    // way: the run stops.
    if (con_.perdida() || r.maquina) break;
    if (progresso) progresso(i + 1, total);
  }
  try {
    lote.confirma();
  } catch (const std::exception& e) {
    // Telling the employees of a batch lost failed too (the memory gone): they are counted out.
    if (!r.maquina) r.maquina = FalhaDaMaquinaDe(e);
    if (!r.maquina && !con_.perdida()) throw;
  }
  if (con_.perdida() || r.maquina) {
    r.conexaoPerdida = con_.perdida();
    // The log may need memory the machine no longer has: the run's end does not wait on it.
    try {
      qCWarning(lcCalculo).noquote()
          << QStringLiteral("Folha %1: %2; %3 de %4 servidores gravados")
                 .arg(periodo.texto(), r.conexaoPerdida ? QStringLiteral("conexão perdida")
                                                        : bd::TextoDaFalha(*r.maquina))
                 .arg(r.calculados)
                 .arg(total);
    } catch (const std::exception&) {
    }
    return r;
  }
  const QDate data = p.dataDasEntradas();
  // Who the run left out comes first: nothing of the rest is about them.
  if (const QString a = avisoSemRegistroMensal(con_, p, !fila.isEmpty()); !a.isEmpty())
    r.avisos << a;
  r.avisos += avisosDasContribuicoes(*ctx, data, creditos);
  r.avisos += avisosDosZerados(con_, *ctx, creditos, std::move(zerados));
  if (const QString a = avisoDecimoNaRescisao(con_, p, decimoNaRescisao); !a.isEmpty())
    r.avisos << a;
  if (const QString a = avisoDecimoExcedido(con_, p, decimoExcedido); !a.isEmpty()) r.avisos << a;
  for (ReferenciaIncertaDoServidor& s : referenciasIncertas)
    s.nome = regras::NomeDoServidor(con_, s.servidor);
  if (const QString a = AvisoReferenciasIncertas(referenciasIncertas); !a.isEmpty()) r.avisos << a;
  for (const QString& a : r.avisos)
    qCWarning(lcCalculo).noquote() << QStringLiteral("Folha %1: %2").arg(periodo.texto(), a);
  return r;
}

}  // namespace calculo
