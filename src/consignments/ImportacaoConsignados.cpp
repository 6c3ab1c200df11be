#include "consignments/ImportacaoConsignados.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/Leituras.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Conferencia.h"
#include "app/entrada/Gravador.h"
#include "app/entrada/MesmaPessoa.h"
#include "app/naturezas/Colunas.h"
#include "app/naturezas/Natureza.h"
#include "app/nucleo/uFormatacao.h"
#include "app/planilha/IdentificadoresPlanilha.h"
#include "app/planilha/Leiautes.h"
#include "app/planilha/PlanilhaCsv.h"
#include "rules/ReservaFolha.h"
#include "rules/TravaServidor.h"

namespace consignados {

namespace {

// A sheet line as read and checked, before anything is written.
struct LinhaLida {
  int linha = 0;
  QString servidor;
  Periodo periodo;
  QString banco;
  std::optional<int> prazo, prazoTotal;
  Dinheiro valor;
  QString cpf;
  QString avisoCpf;  // a CPF its kind refuses, kept as the sheet has it
  // An instalment beyond their number ("30 de 24"), kept as the sheet has it.
  QString avisoPrazo;
  // Names the line's warnings in `r`.
  void avisa(ResultadoImportacao& r) const {
    if (!avisoCpf.isEmpty()) r.avisos << avisoCpf;
    if (!avisoPrazo.isEmpty()) r.prestacoes << avisoPrazo;
  }
};

struct Evento {
  QString tipo, automatico;
  int prioridade = 0;
  bool consignado = false;
};

[[noreturn]] void recusaLinha(int linha, const QString& oque, const QString& texto) {
  throw ErroImportacao(
      QStringLiteral("Atenção, linha %1 do arquivo: %2 (\"%3\").\n\nNada foi importado.")
          .arg(linha)
          .arg(oque, planilha::TrechoDaCelula(texto)));
}

// Month and year that are no numbers mean the sheet is not what the import reads: columns
// shifted, or a text the reader does not decode (UTF-16), rather than a wrong period.
[[noreturn]] void recusaLeiaute(int linha) {
  throw ErroImportacao(
      QStringLiteral("Atenção, o leiaute ou a codificação do arquivo não é o esperado: a linha %1 "
                     "não traz mês e ano nas colunas B e C.\n\nNada foi importado.")
          .arg(linha));
}

// The month (B) and year (C) of line `linha`, read as every month and year are. Cells that are
// no numbers at all tell of another layout or encoding; a number that is no month or year
// ("103", "0", "20") is refused naming its cell.
Periodo periodoDaLinha(const planilha::PlanilhaCsv& p, int linha) {
  const QString mes = p.celula(linha, u"B").trimmed(), ano = p.celula(linha, u"C").trimmed();
  bool okMes = false, okAno = false;
  mes.toLongLong(&okMes);
  ano.toLongLong(&okAno);
  if (!okMes || !okAno) recusaLeiaute(linha);
  QString problema;
  const auto m = leitura::LeMes(mes, leitura::Meses::DoAno, &problema);
  if (!m) planilha::RecusaCelula(linha, u"B", problema, mes);
  const auto a = leitura::LeAno(ano, &problema);
  if (!a) planilha::RecusaCelula(linha, u"C", problema, ano);
  return Periodo::De(*m, *a, leitura::Meses::DoAno);
}

int inteiro(const QString& texto, bool& ok) {
  return texto.trimmed().toInt(&ok);
}

// An instalment or a number of them: a whole number from 0 on, none for an empty cell.
std::optional<int> prazo(const planilha::PlanilhaCsv& p, int linha, QStringView coluna,
                         const QString& oque) {
  const QString t = p.celula(linha, coluna).trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  const int n = inteiro(t, ok);
  if (!ok || n < 0) recusaLinha(linha, oque, t);
  return n;
}

// The sheets' identifier columns, each read by the kind of the register column it names.
const planilha::ColunaIdentificador& colunaMatricula(Modelo m) {
  static const planilha::ColunaIdentificador mensal{
      QStringLiteral("A"), QStringLiteral("SERVIDORES"), QStringLiteral("IDSERVIDOR"),
      QStringLiteral("matrícula")},
      simples{QStringLiteral("B"), mensal.tabela, mensal.coluna, mensal.rotulo};
  return m == Modelo::Mensal ? mensal : simples;
}
const planilha::ColunaIdentificador& colunaCpf(Modelo m) {
  // It books nothing: one its kind refuses does not stop the loans.
  static const planilha::ColunaIdentificador mensal{QStringLiteral("H"),
                                                    QStringLiteral("SERVIDORES"),
                                                    QStringLiteral("CPF"),
                                                    QStringLiteral("CPF"),
                                                    {},
                                                    {},
                                                    true},
      simples{QStringLiteral("C"), mensal.tabela, mensal.coluna, mensal.rotulo, {}, {}, true};
  return m == Modelo::Mensal ? mensal : simples;
}

// The registration names the employee: nine significant digits are another one than his last
// eight, and an empty cell names nobody.
QString matricula(const planilha::PlanilhaCsv& p, int linha, Modelo m) {
  const planilha::ColunaIdentificador& c = colunaMatricula(m);
  const arquivos::ParaGuardar lido = planilha::IdentificadorDaCelula(p, linha, c);
  if (lido.vazio)
    planilha::RecusaCelula(linha, c.letras, QStringLiteral("matrícula inválida"),
                           p.celula(linha, c.letras));
  return lido.valor;
}

// The borrower's CPF, which only the rejected lines show: read as a cell is (a number cell
// lost its zeros in front), in the register's mask; an empty cell as the mask of zeros. It
// books nothing, so one its kind refuses does not stop the loans: it is kept as the sheet has
// it and named at the end, unless the rejected lines' column cannot hold it (too long, a
// character Windows-1252 lacks): then they keep none, and the warning says so.
QString cpf(const planilha::PlanilhaCsv& p, int linha, Modelo m, QString* aviso) {
  const QString lido = planilha::IdentificadorDaCelula(p, linha, colunaCpf(m), aviso).valor;
  if (aviso->isEmpty()) return lido;
  static const colunas::Coluna& guardado =
      *colunas::Procura(QStringLiteral("RUBRI_CONSIGNADOS"), QStringLiteral("CPF"));
  const entrada::Conferido c =
      entrada::Confere(guardado, lido, colunas::Caminho::PlanilhaConsignados);
  if (!c.recusado()) return c.valor.texto();
  aviso->chop(1);  // its period
  *aviso += QStringLiteral("; a linha rejeitada fica sem ele: %1.").arg(c.recusa);
  return {};
}

// Read as every amount is, digits alone as whole reais ("150" is 150,00); an amount a comma
// split is refused as ambiguous, and so is one beyond what the entries' column keeps (a
// negative one is a line to reject, below).
Dinheiro valor(const planilha::PlanilhaCsv& p, int linha, QStringView coluna) {
  const Dinheiro v =
      planilha::ValorNaPlanilha(p, linha, planilha::NumeroColuna(coluna), leitura::SoDigitos::Reais,
                                QStringLiteral("valor inválido"));
  static const colunas::Coluna& destino =
      *colunas::Procura(QStringLiteral("FINANCEIRO"), QStringLiteral("N_VALOR"));
  const entrada::Conferido c =
      entrada::Confere(destino, v.centavos() < 0 ? -v : v, colunas::Caminho::PlanilhaConsignados);
  if (c.recusado()) planilha::RecusaCelula(linha, coluna, c.recusa, p.celula(linha, coluna));
  return v;
}

QHash<QString, Evento> catalogo(bd::Transacao& t) {
  QHash<QString, Evento> eventos;
  for (const bd::Linha& l : t.consultar(QStringLiteral(
           "SELECT IDEVENTO, TIPO, AUTOMATICO, PRIORIDADE, CONSIGNADO FROM EVENTOS")))
    eventos.insert(l[0].texto(),
                   {l[1].texto(), l[2].texto(), int(l[3].inteiro()), l[4].texto() == u"S"});
  return eventos;
}

// The entries' date: the first day of the payroll month, or of the SEFIP competence of a
// period above "12"; none when that period has no competence.
QDate dataDoPeriodo(bd::Transacao& t, const Periodo& periodo) {
  if (periodo.mensal()) return periodo.primeiroDia();
  const auto l = t.primeira(
      QStringLiteral("SELECT MES_SEFIP, ANO_SEFIP FROM PARAMETROS WHERE MES = :MES AND ANO = :ANO"),
      periodo);
  if (!l) return {};
  const auto competencia = periodo.competenciaSefip((*l)[0].texto(), (*l)[1].texto());
  return competencia ? competencia->primeiroDia() : QDate();
}

void zera(bd::Transacao& t, const Periodo& periodo) {
  t.executar(QStringLiteral("DELETE FROM FINANCEIRO F WHERE F.MES = :MES AND F.ANO = :ANO AND "
                            "EXISTS (SELECT 1 FROM EVENTOS E WHERE E.IDEVENTO = F.IDEVENTO AND ") +
                 kEventoConsignado + u')',
             periodo);
  t.executar(QStringLiteral("DELETE FROM RUBRI_CONSIGNADOS WHERE I_MES = :MES AND I_ANO = :ANO"),
             {{QStringLiteral("MES"), periodo.mes()}, {QStringLiteral("ANO"), periodo.ano()}});
}

// Books or rejects the lines, in the transaction of the removal, through the checked writer:
// a value it refuses that the sheet's check let pass refuses the whole sheet.
class Gravacao {
 public:
  Gravacao(bd::Transacao& t, const Periodo& periodo)
      : t_(t),
        eventos_(catalogo(t)),
        data_(dataDoPeriodo(t, periodo)),
        gravador_(t.conexao(), colunas::Caminho::PlanilhaConsignados, entrada::Politica::RecusaTudo,
                  problemas_) {
    for (const bd::Linha& l :
         t.consultar(QStringLiteral("SELECT IDSERVIDOR, CPF, SERVIDOR FROM SERVIDORES")))
      servidores_.insert(l[0].texto(),
                         entrada::IdentidadeDe(entrada::PessoaDoServidor(), l[1], l[2]));
  }

  // What rejects a line whatever its lender: no payroll deducts a loan of an employee the
  // register lacks, nor one whose CPF shows another person than the register's under the code
  // (a line without a sound CPF is the code's), and a negative debit would pay the employee.
  std::optional<Motivo> recusa(const LinhaLida& l) const {
    const auto cadastrado = servidores_.constFind(l.servidor);
    if (cadastrado == servidores_.cend()) return Motivo::ServidorNaoCadastrado;
    if (!entrada::MesmaPessoa(*cadastrado, daLinha(l.cpf))) return Motivo::CpfDeOutraPessoa;
    if (l.valor.centavos() < 0) return Motivo::ValorNegativo;
    return std::nullopt;
  }

  bool consignado(const QString& evento) const {
    return eventos_.contains(evento) && eventos_[evento].consignado;
  }

  // Books the entry; false when the period has the employee's event already, which the
  // table's key tells (the period's consignment entries went first, so the key is held only
  // by an entry this sheet booked, or one another workstation saved meanwhile). The period is
  // the line's own, in the cells `celulasDoPeriodo` (the monthly sheet's B and C), or the
  // payroll's (none: the simple sheet has no period).
  bool lanca(int linha, const QString& servidor, const Periodo& periodo, const QString& evento,
             Dinheiro valor, std::optional<int> prazo, std::optional<int> prazoTotal,
             const QStringList& celulasDoPeriodo = {}) {
    const Evento e = eventos_.value(evento);
    const entrada::LinhaConferida conferida =
        confere(QStringLiteral("FINANCEIRO"),
                {{QStringLiteral("IDSERVIDOR"), servidor},
                 {QStringLiteral("MES"), periodo.mm(), celulasDoPeriodo.value(0)},
                 {QStringLiteral("ANO"), periodo.aaaa(), celulasDoPeriodo.value(1)},
                 {QStringLiteral("IDEVENTO"), evento},
                 {QStringLiteral("TIPO"), e.tipo},
                 {QStringLiteral("AUTOMATICA"), e.automatico},
                 {QStringLiteral("PRIORIDADE"), e.prioridade},
                 {QStringLiteral("N_VALOR"), valor},
                 {QStringLiteral("I_PRAZO"), prazo ? bd::Valor(*prazo) : bd::Valor()},
                 {QStringLiteral("I_PRAZOT"), prazoTotal ? bd::Valor(*prazoTotal) : bd::Valor()},
                 {QStringLiteral("N_BASE"), Dinheiro()},
                 {QStringLiteral("D_DATA"), data_}},
                linha);
    // The employee's month record is locked first, as the run and the register lock it; a row
    // another workstation holds refuses the import naming the employee.
    bool novo = false;
    regras::EscritaDoServidor(t_.conexao(), servidor, [&] {
      if (!travados_.contains(servidor)) {
        t_.consultar(regras::SqlTravaMensal(QStringLiteral("MES")),
                     bd::Parametros(periodo)(QStringLiteral("S"), servidor));
        travados_.insert(servidor);
      }
      novo = gravador_.insereSeNovo(t_, conferida);
    });
    return novo;
  }

  // Lists the line and keeps it, unless a line with its key is kept already.
  void rejeita(ResultadoImportacao& r, int linha, const LinhaRejeitada& l) {
    r.rejeitadas << l;
    if (l.motivo == Motivo::CpfDeOutraPessoa && l.detalhe.isEmpty())
      r.rejeitadas.back().detalhe =
          QStringLiteral("o servidor %1 é %2")
              .arg(l.servidor, entrada::TextoDaIdentidade(entrada::PessoaDoServidor(),
                                                          servidores_.value(l.servidor)));
    gravador_.insereSeNovo(
        t_, confere(QStringLiteral("RUBRI_CONSIGNADOS"),
                    {{QStringLiteral("I_IDSERVIDOR"), l.servidor.toInt()},
                     {QStringLiteral("I_MES"), l.mes},
                     {QStringLiteral("I_ANO"), l.ano},
                     {QStringLiteral("I_IDEVENTO"), l.evento.value_or(0)},
                     {QStringLiteral("N_VALOR"), l.valor},
                     {QStringLiteral("CPF"), l.cpf.isEmpty() ? bd::Valor() : bd::Valor(l.cpf)},
                     {QStringLiteral("I_PRAZO"), l.prazo ? bd::Valor(*l.prazo) : bd::Valor()},
                     {QStringLiteral("I_PRAZO_TOTAL"),
                      l.prazoTotal ? bd::Valor(*l.prazoTotal) : bd::Valor()}},
                    linha));
  }

 private:
  entrada::LinhaConferida confere(const QString& tabela, const entrada::Campos& campos, int linha) {
    const entrada::LinhaConferida c =
        gravador_.confere(tabela, campos, QStringLiteral("linha %1").arg(linha));
    if (c.recusada) throw ErroImportacao(problemas_.textoRecusa());
    return c;
  }

  bd::Transacao& t_;
  QHash<QString, Evento> eventos_;
  QDate data_;
  static entrada::Identidade daLinha(const QString& cpf) {
    return entrada::IdentidadeDe(entrada::PessoaDoServidor(),
                                 cpf.isEmpty() ? bd::Valor() : bd::Valor(cpf), bd::Valor());
  }

  QHash<QString, entrada::Identidade> servidores_;
  QSet<QString> travados_;  // employees whose month record this import holds
  entrada::Problemas problemas_;
  entrada::Gravador gravador_;
};

// A line of the monthly sheet, read and checked; throws ErroImportacao for a bad cell.
LinhaLida linhaMensal(const planilha::PlanilhaCsv& p, int r) {
  LinhaLida l;
  l.linha = r;
  l.servidor = matricula(p, r, Modelo::Mensal);
  l.periodo = periodoDaLinha(p, r);
  QString problema;
  l.banco = arquivos::CodigoDoBanco(p.celula(r, u"D"), &problema);
  if (!problema.isEmpty()) planilha::RecusaCelula(r, u"D", problema, p.celula(r, u"D"));
  l.prazo = prazo(p, r, u"E", QStringLiteral("prazo inválido"));
  l.prazoTotal = prazo(p, r, u"F", QStringLiteral("prazo total inválido"));
  if (l.prazo && l.prazoTotal && *l.prazo > *l.prazoTotal)
    l.avisoPrazo = QStringLiteral(
                       "Linha %1, colunas E e F: prestação %2 de %3, além do número de "
                       "prestações; gravada como a planilha traz.")
                       .arg(r)
                       .arg(*l.prazo)
                       .arg(*l.prazoTotal);
  l.valor = valor(p, r, u"G");
  l.cpf = cpf(p, r, Modelo::Mensal, &l.avisoCpf);
  return l;
}

// The simple sheet's line.
LinhaLida linhaSimples(const planilha::PlanilhaCsv& p, int r) {
  LinhaLida l;
  l.linha = r;
  l.servidor = matricula(p, r, Modelo::Simples);
  l.cpf = cpf(p, r, Modelo::Simples, &l.avisoCpf);
  l.valor = valor(p, r, u"E");
  return l;
}

// Checks every line of the sheet from `primeira` on, keeping none: the import reads each
// again as it writes it, so that the lines in memory are never more than one.
void confere(const planilha::PlanilhaCsv& p, int primeira,
             LinhaLida (*le)(const planilha::PlanilhaCsv&, int)) {
  for (int r = primeira; r <= p.ultimaLinha(); ++r)
    if (!p.linhaVazia(r)) le(p, r);
}

// The lines to book, one at a time, in the sheet's order, with how many there are.
template <class Faz>
void percorre(const planilha::PlanilhaCsv& p, int primeira,
              LinhaLida (*le)(const planilha::PlanilhaCsv&, int), Faz faz) {
  int linhas = 0;
  for (int r = primeira; r <= p.ultimaLinha(); ++r)
    if (!p.linhaVazia(r)) ++linhas;
  for (int r = primeira; r <= p.ultimaLinha(); ++r)
    if (!p.linhaVazia(r)) faz(le(p, r), linhas);
}

void confereMensal(const planilha::PlanilhaCsv& p, const Periodo& periodo) {
  planilha::ExigeLeiaute(p, planilha::kLeiauteConsignados);
  const Periodo segunda = periodoDaLinha(p, 2);
  if (segunda.mes() != periodo.mes())
    throw ErroImportacao(QStringLiteral("Atenção, mês do arquivo não é igual ao mês da folha"));
  if (segunda.ano() != periodo.ano())
    throw ErroImportacao(QStringLiteral("Atenção, ano do arquivo não é igual ao ano da folha"));
  confere(p, 2, linhaMensal);
}

}  // namespace

QVector<planilha::ColunaIdentificador> ColunasIdentificadoras(Modelo modelo) {
  return {colunaMatricula(modelo), colunaCpf(modelo)};
}

QString TextoMotivo(Motivo motivo) {
  switch (motivo) {
    case Motivo::ServidorNaoCadastrado:
      return QStringLiteral("servidor não cadastrado");
    case Motivo::ValorNegativo:
      return QStringLiteral("valor negativo");
    case Motivo::SemCredor:
      return QStringLiteral("banco sem credor");
    case Motivo::AlemDoLimite:
      return QStringLiteral("empréstimos do credor além dos seus eventos");
    case Motivo::OutroPeriodo:
      return QStringLiteral("mês/ano diferente da folha");
    case Motivo::EventoNaoConsignado:
      return QStringLiteral("evento não consignado");
    case Motivo::LinhaRepetida:
      return QStringLiteral("linha repetida");
    case Motivo::CpfDeOutraPessoa:
      return QStringLiteral("CPF de outra pessoa");
    case Motivo::LancamentoExistente:
      break;
  }
  return QStringLiteral("lançamento já existe");
}

QString TextoRejeitada(int numero, const LinhaRejeitada& r) {
  const QString prazo = (r.prazo ? QString::number(*r.prazo) : QString()) + u'/' +
                        (r.prazoTotal ? QString::number(*r.prazoTotal) : QString());
  return QStringLiteral("%1 - Servidor : %2 Evento : %3 Vlr : %4 Prazo : %5 CPF : %6 Motivo : %7")
      .arg(numero, 3, 10, QChar(u'0'))
      .arg(r.servidor, r.evento ? CodigoEvento(*r.evento) : QString(),
           FormataNumero(kMascaraDinheiro, r.valor).rightJustified(10), prazo.rightJustified(5),
           r.cpf,
           TextoMotivo(r.motivo) +
               (r.detalhe.isEmpty() ? QString() : QStringLiteral(" (") + r.detalhe + u')'));
}

QStringList ResultadoImportacao::textos() const {
  QStringList t;
  for (int i = 0; i < rejeitadas.size(); ++i)
    t << TextoRejeitada(i + 1, rejeitadas[i]);
  return t;
}

namespace {

// A sheet whose every line was refused is a wrong sheet (another month, another body): the
// period keeps the entries it had instead of losing them for none.
void confirmaSeImportou(bd::Transacao& t, const ResultadoImportacao& r) {
  if (r.importados > 0) t.confirmar();
}

}  // namespace

void ZeraConsignados(bd::Conexao& conexao, const Periodo& periodo) {
  const regras::ReservaFolha reserva(conexao, periodo, Trabalho::ImportacaoConsignados);
  bd::Transacao t(conexao);
  zera(t, periodo);
  t.confirmar();
}

ResultadoImportacao ImportaMensal(bd::Conexao& conexao, const planilha::PlanilhaCsv& planilha,
                                  const Periodo& periodo, const QList<Credor>& credores,
                                  const Progresso& progresso) {
  confereMensal(planilha, periodo);
  const regras::ReservaFolha reserva(conexao, periodo, Trabalho::ImportacaoConsignados);
  bd::Transacao t(conexao);
  zera(t, periodo);
  Gravacao gravacao(t, periodo);
  ResultadoImportacao r;
  // Loans of one employee counted per lender; a new employee starts them again.
  QList<int> contadores(credores.size(), 0);
  qint64 anterior = -1;
  // The lines of the employee's run as read, with the event each got, found by their amount: a
  // line that reads the same as one of them in every cell is that loan again, not another one.
  QVector<std::pair<LinhaLida, std::optional<int>>> daSequencia;
  QMultiHash<qint64, qsizetype> porValor;
  auto mesmaLinha = [](const LinhaLida& a, const LinhaLida& b) {
    return a.valor == b.valor && a.servidor == b.servidor && a.periodo == b.periodo &&
           a.banco == b.banco && a.prazo == b.prazo && a.prazoTotal == b.prazoTotal &&
           a.cpf == b.cpf;
  };
  int feitos = 0;
  percorre(planilha, 2, linhaMensal, [&](const LinhaLida& l, int linhas) {
    const qint64 servidor = l.servidor.toLongLong();
    if (servidor != anterior) {
      contadores.fill(0);
      daSequencia.clear();
      porValor.clear();
    }
    anterior = servidor;
    const std::pair<LinhaLida, std::optional<int>>* igual = nullptr;
    for (auto it = porValor.constFind(l.valor.centavos());
         !igual && it != porValor.constEnd() && it.key() == l.valor.centavos(); ++it)
      if (mesmaLinha(daSequencia[*it].first, l)) igual = &daSequencia[*it];
    if (igual) {
      LinhaRejeitada rejeitada{l.servidor,    l.periodo.mes(), l.periodo.ano(),
                               igual->second, l.valor,         l.prazo,
                               l.prazoTotal,  l.cpf,           Motivo::LinhaRepetida};
      rejeitada.detalhe = QStringLiteral("igual à linha %1").arg(igual->first.linha);
      gravacao.rejeita(r, l.linha, rejeitada);
      l.avisa(r);
      if (progresso) progresso(++feitos, linhas);
      return;
    }
    std::optional<int> evento;
    bool alemDoLimite = false;
    for (int i = 0; i < credores.size(); ++i) {
      if (credores[i].codigoPlanilha != l.banco) continue;
      const int n = ++contadores[i];
      evento = credores[i].evento(n);
      alemDoLimite = n > kEventosPorCredor;
      break;
    }
    porValor.insert(l.valor.centavos(), daSequencia.size());
    daSequencia.append({l, evento});
    const QString codigo = evento ? CodigoEvento(*evento) : QString();
    const bool doPeriodo = l.periodo == periodo;
    std::optional<Motivo> motivo = [&]() -> std::optional<Motivo> {
      if (const auto m = gravacao.recusa(l)) return m;
      if (!evento) return Motivo::SemCredor;
      if (alemDoLimite) return Motivo::AlemDoLimite;
      if (!doPeriodo) return Motivo::OutroPeriodo;
      if (!gravacao.consignado(codigo)) return Motivo::EventoNaoConsignado;
      return std::nullopt;
    }();
    if (!motivo && !gravacao.lanca(l.linha, l.servidor, l.periodo, codigo, l.valor, l.prazo,
                                   l.prazoTotal, {QStringLiteral("B"), QStringLiteral("C")}))
      motivo = Motivo::LancamentoExistente;
    if (!motivo)
      ++r.importados;
    else
      gravacao.rejeita(r, l.linha,
                       {l.servidor, l.periodo.mes(), l.periodo.ano(), evento, l.valor, l.prazo,
                        l.prazoTotal, l.cpf, *motivo});
    l.avisa(r);
    if (progresso) progresso(++feitos, linhas);
  });
  confirmaSeImportou(t, r);
  return r;
}

ResultadoImportacao ImportaSimples(bd::Conexao& conexao, const planilha::PlanilhaCsv& planilha,
                                   const Periodo& periodo, const Progresso& progresso) {
  {
    bd::Transacao t(conexao);
    const auto e = t.primeira(QStringLiteral("SELECT CONSIGNADO FROM EVENTOS WHERE IDEVENTO = :E"),
                              {{QStringLiteral("E"), kEventoSimples}});
    if (!e || (*e)[0].texto() != u"S")
      throw ErroImportacao(
          QStringLiteral("Atenção, procedimento cancelado! O evento %1 precisa estar cadastrado "
                         "como consignado.")
              .arg(kEventoSimples));
  }
  planilha::ExigeLeiaute(planilha, planilha::kLeiauteConsignadosSimples);
  confere(planilha, 1, linhaSimples);
  const regras::ReservaFolha reserva(conexao, periodo, Trabalho::ImportacaoConsignados);
  bd::Transacao t(conexao);
  zera(t, periodo);
  Gravacao gravacao(t, periodo);
  ResultadoImportacao r;
  const int evento = kEventoSimples.toInt();
  int feitos = 0;
  percorre(planilha, 1, linhaSimples, [&](const LinhaLida& l, int linhas) {
    std::optional<Motivo> motivo = gravacao.recusa(l);
    if (!motivo && !gravacao.lanca(l.linha, l.servidor, periodo, kEventoSimples, l.valor, 0, 0))
      motivo = Motivo::LancamentoExistente;
    if (!motivo)
      ++r.importados;
    else
      gravacao.rejeita(
          r, l.linha,
          {l.servidor, periodo.mes(), periodo.ano(), evento, l.valor, 0, 0, l.cpf, *motivo});
    l.avisa(r);
    if (progresso) progresso(++feitos, linhas);
  });
  confirmaSeImportou(t, r);
  return r;
}

}  // namespace consignados
