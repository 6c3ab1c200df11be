#include "imports/planilhas/ImportacaoMensal.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <utility>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uFormatacao.h"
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
constexpr int kEventosPorServidor = 1000;  // codes 000 .. 999

const QString kColunaServidor = QStringLiteral("E");
constexpr int kUltimaColuna = kPrimeiraColunaGrupos + kColunasPorGrupo * kGruposMensal - 1;  // CJ

// One group of a line that carries an event.
struct Grupo {
  int coluna = 0;  // of its code
  int evento = 0;
  bool credita = false;  // "C" when the credit exceeds the debit, else "D"
  Dinheiro valor;        // the credit for "C", the debit for "D"
};

// What one line of the sheet says, checked.
struct LinhaMensal {
  QString servidor;
  QList<Grupo> grupos;
  // The first negative amount rejects the line whole.
  std::optional<LinhaRecusadaMensal> negativa;
  // Cells after column CJ: how many groups' worth, and the first of them.
  int gruposForaDoLeiaute = 0;
  QString foraDoLeiaute;
};

QString codigoEvento(int evento) {
  return QString::number(evento).rightJustified(kLarguraEvento, u'0');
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

// Reads and checks line `linha` into `l`; false for a blank line. Throws ErroImportacao for
// a bad cell or a line without any event.
bool leLinha(const planilha::PlanilhaCsv& p, int linha, LinhaMensal& l) {
  l.grupos.clear();
  l.negativa.reset();
  l.gruposForaDoLeiaute = 0;
  l.foraDoLeiaute.clear();
  if (p.linhaEmBranco(linha)) return false;
  for (int k = 0; k < kGruposMensal; ++k) {
    const int coluna = kPrimeiraColunaGrupos + kColunasPorGrupo * k;
    const QString celulaCodigo = p.celula(linha, coluna);
    const QString codigo = celulaCodigo.trimmed();
    if (!codigo.isEmpty() && !regras::CodigoImportavel(codigo))
      RecusaCelula(linha, LetrasColuna(coluna), QStringLiteral("código de evento inválido"),
                   celulaCodigo);
    // An empty code, or 0, marks an empty group, whatever its amount cells hold.
    const int evento = codigo.toInt();
    if (evento == 0) continue;
    const QString invalido = QStringLiteral("valor inválido");
    const Dinheiro credito = ValorNaPlanilha(p, linha, coluna + 3, invalido);
    const Dinheiro debito = ValorNaPlanilha(p, linha, coluna + 4, invalido);
    for (const auto& [quantia, deslocamento] : {std::pair{credito, 3}, std::pair{debito, 4}})
      if (quantia.centavos() < 0 && !l.negativa)
        l.negativa = LinhaRecusadaMensal{linha,
                                         {},
                                         MotivoMensal::ValorNegativo,
                                         QStringLiteral("coluna %1: %2")
                                             .arg(LetrasColuna(coluna + deslocamento),
                                                  p.celula(linha, coluna + deslocamento).trimmed()),
                                         0};
    const bool credita = credito.centavos() > debito.centavos();
    l.grupos << Grupo{coluna, evento, credita, credita ? credito : debito};
  }
  // What lies past the fifteen groups is never read as an entry, and never passed over
  // without a word: each group's worth of cells there counts as an entry left out.
  int ultimoGrupo = -1;
  for (int coluna = kUltimaColuna + 1; coluna <= p.colunas(linha); ++coluna) {
    const QString texto = p.celula(linha, coluna).trimmed();
    if (texto.isEmpty()) continue;
    if (l.foraDoLeiaute.isEmpty())
      l.foraDoLeiaute = QStringLiteral("coluna %1: %2")
                            .arg(LetrasColuna(coluna), planilha::TrechoDaCelula(texto));
    const int grupo = (coluna - kPrimeiraColunaGrupos) / kColunasPorGrupo;
    if (grupo != ultimoGrupo) ++l.gruposForaDoLeiaute;
    ultimoGrupo = grupo;
  }
  // A line without any event tells of another layout before its employee cell can.
  if (l.grupos.isEmpty()) recusaLinhaSemEvento(p, linha);
  l.servidor = MatriculaDaCelula(p, linha, kColunaServidor);
  if (l.negativa) l.negativa->servidor = l.servidor;
  return true;
}

// Walks the sheet's lines once, in order, telling `aceita` of each group to book and `recusa`
// of each line or group left out. `cadastrado` says whether an employee may be booked at
// all. Throws as leLinha does.
template <class Cadastrado, class Aceita, class Recusa>
void percorre(const planilha::PlanilhaCsv& p, Cadastrado cadastrado, Aceita aceita, Recusa recusa) {
  planilha::ExigeLinhaDeDados(p, 2);
  // Where each employee's event was met first: line and column of its code.
  QHash<qint64, qint64> vistos;
  LinhaMensal l;
  for (int linha = 2; linha <= p.ultimaLinha(); ++linha) {
    if (!leLinha(p, linha, l)) continue;
    const int todos = int(l.grupos.size()) + l.gruposForaDoLeiaute;
    if (l.negativa) {
      l.negativa->lancamentos = todos;
      recusa(*l.negativa);
      continue;
    }
    if (!cadastrado(l.servidor)) {
      recusa(
          LinhaRecusadaMensal{linha, l.servidor, MotivoMensal::ServidorNaoCadastrado, {}, todos});
      continue;
    }
    const qint64 servidor = l.servidor.toLongLong();
    for (const Grupo& g : l.grupos) {
      const qint64 chave = servidor * kEventosPorServidor + g.evento;
      const auto antes = vistos.constFind(chave);
      if (antes != vistos.constEnd()) {
        recusa(LinhaRecusadaMensal{linha, l.servidor, MotivoMensal::EventoRepetido,
                                   QStringLiteral("coluna %1: %2, já na linha %3, coluna %4")
                                       .arg(LetrasColuna(g.coluna), codigoEvento(g.evento))
                                       .arg(*antes >> 16)
                                       .arg(LetrasColuna(int(*antes & 0xFFFF))),
                                   1, g.coluna});
        continue;
      }
      vistos.insert(chave, (qint64(linha) << 16) | g.coluna);
      aceita(linha, l.servidor, g);
    }
    if (l.gruposForaDoLeiaute > 0)
      recusa(LinhaRecusadaMensal{linha, l.servidor, MotivoMensal::ForaDoLeiaute, l.foraDoLeiaute,
                                 l.gruposForaDoLeiaute, kUltimaColuna + 1});
  }
}

// No tool writes into a closed period: clearing every period would empty the closed ones.
std::optional<QString> recusaZerar(bd::Transacao& t) {
  const auto fechada = regras::FolhaFechadaComLancamentos(t);
  if (!fechada) return std::nullopt;
  return regras::MensagemFolhaFechadaComLancamentos(fechada->first, fechada->second);
}

QString plural(int n, const char* um, const char* varios) {
  return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? um : varios);
}

QString tipoEValor(const QString& tipo, Dinheiro valor, const QString& referencia,
                   bool comReferencia) {
  QString t = tipo + u' ' + FormataNumero(kMascaraDinheiro, valor);
  if (comReferencia) t += QStringLiteral(" ref. \"") + referencia + u'"';
  return t;
}

// The key of an employee's event as the import writes both (eight and three digits), as one
// number; none for any other form, which no group of the sheet can meet.
std::optional<qint64> chave(const QString& servidor, const QString& evento) {
  static const QRegularExpression forma(QStringLiteral("^[0-9]{8}\\|[0-9]{3}$"));
  if (!forma.match(servidor + u'|' + evento).hasMatch()) return std::nullopt;
  return servidor.toLongLong() * kEventosPorServidor + evento.toInt();
}

// An entry the period holds: what the sheet is compared with.
struct Existente {
  QString tipo, referencia;
  Dinheiro valor;
};

}  // namespace

std::optional<QString> RecusaZerar(bd::Conexao& conexao) {
  bd::Transacao t(conexao);
  return recusaZerar(t);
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
    case MotivoMensal::EventoRepetido:
      return QStringLiteral("evento repetido");
    case MotivoMensal::ForaDoLeiaute:
      return QStringLiteral("além da coluna %1, fora do leiaute").arg(LetrasColuna(kUltimaColuna));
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

QString TextoMantido(const LancamentoMantido& m) {
  const bool referencias = m.referenciaNaFolha != m.referencia;
  return QStringLiteral(
             "Linha %1 - Servidor : %2 Evento : %3 mantido: na folha %4, na planilha "
             "%5")
      .arg(m.linha)
      .arg(m.servidor, m.evento,
           tipoEValor(m.tipoNaFolha, m.valorNaFolha, m.referenciaNaFolha, referencias),
           tipoEValor(m.tipo, m.valor, m.referencia, referencias));
}

QString TextoOposto(const LancamentoOposto& o) {
  const auto lado = [](const QString& tipo) {
    return tipo == u"C" ? QStringLiteral("crédito") : QStringLiteral("débito");
  };
  return QStringLiteral(
             "Linha %1 - Servidor : %2 Evento : %3 lançado como %4 (%5), mas o evento é de %6 "
             "(%7) em \"Eventos\"")
      .arg(o.linha)
      .arg(o.servidor, o.evento, lado(o.tipo), tipoEValor(o.tipo, o.valor, {}, false),
           lado(o.tipoDoEvento), o.tipoDoEvento);
}

int ResultadoMensal::recusados() const {
  int n = 0;
  for (const LinhaRecusadaMensal& r : recusadas)
    n += r.lancamentos;
  return n;
}

QStringList ResultadoMensal::textos() const {
  // Each with where it is on the sheet; at one place a rejection comes before the others.
  struct Item {
    int linha, coluna;
    QString texto;
  };
  QVector<Item> itens;
  for (const LinhaRecusadaMensal& r : recusadas)
    itens.append({r.linha, r.coluna, TextoRecusadaMensal(r)});
  for (const LancamentoMantido& m : diferentes)
    itens.append({m.linha, m.coluna, TextoMantido(m)});
  for (const LancamentoOposto& o : opostos)
    itens.append({o.linha, o.coluna, TextoOposto(o)});
  std::stable_sort(itens.begin(), itens.end(), [](const Item& a, const Item& b) {
    return std::pair{a.linha, a.coluna} < std::pair{b.linha, b.coluna};
  });
  QStringList t;
  for (const Item& i : itens)
    t << i.texto;
  return t;
}

bool ResultadoMensal::comRessalvas() const {
  return !recusadas.isEmpty() || !diferentes.isEmpty() || !opostos.isEmpty();
}

QString ResultadoMensal::contagem() const {
  QString t =
      plural(lancamentos, "lançamento incluído", "lançamentos incluídos") + QStringLiteral(", ") +
      plural(mantidos, "mantido como já estava na folha", "mantidos como já estavam na folha") +
      QStringLiteral(", ") + plural(substituidos, "substituído", "substituídos") +
      QStringLiteral(" e ") + plural(recusados(), "recusado", "recusados") + u'.';
  if (substituidos > 0)
    t += QStringLiteral(
        " Os substituídos são os lançamentos que havia em todas as folhas, "
        "excluídos por \"Zerar valores mensais\".");
  if (!diferentes.isEmpty())
    t += QStringLiteral(
             " Dos mantidos, %1 na folha com tipo, valor ou referência diferente "
             "do da planilha; a lista mostra os dois.")
             .arg(plural(int(diferentes.size()), "está", "estão"));
  if (!opostos.isEmpty())
    t += QStringLiteral(
             " Dos incluídos, %1 no lado contrário ao tipo do evento (crédito num evento de "
             "débito, ou o inverso), como a planilha traz; a lista mostra cada um: confira-os.")
             .arg(plural(int(opostos.size()), "está", "estão"));
  if (!recusadas.isEmpty()) t += QStringLiteral(" A lista mostra os recusados, com o motivo.");
  return t;
}

LeituraMensal LeMensal(const planilha::PlanilhaCsv& p) {
  LeituraMensal lida;
  percorre(
      p, [](const QString&) { return true; },
      [&](int, const QString&, const Grupo&) { ++lida.lancamentos; },
      [&](const LinhaRecusadaMensal& r) { lida.recusadas << r; });
  return lida;
}

ResultadoMensal GravaMensal(bd::Conexao& conexao, const planilha::PlanilhaCsv& p,
                            const PeriodoMensal& periodo, bool zerar, const Progresso& progresso) {
  // The whole sheet is checked before anything is held or written.
  const int total = LeMensal(p).lancamentos;
  ResultadoMensal r;
  // Clearing deletes the entries of every period: it holds them all, in its own transaction.
  std::optional<regras::ReservaFolha> reserva;
  if (!zerar) reserva.emplace(conexao, periodo.mes, periodo.ano, Trabalho::PlanilhaMensal);
  bd::Transacao t(conexao);
  if (zerar) regras::ReservaTodasAsFolhas(t, conexao, Trabalho::PlanilhaMensal);

  QSet<QString> cadastrados;
  for (const bd::Linha& l : t.consultar(QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES")))
    cadastrados.insert(l[0].texto());
  const QString mes = periodo.mes, ano = periodo.ano;
  const QDate data = DataDoLancamentoMensal(periodo);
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

  // Taken at the first entry to book, so that a sheet with none deletes nothing either.
  bool preparado = false;
  QHash<QString, QString> eventos;      // the catalogue's kind of each event
  QHash<qint64, Existente> existentes;  // by employee and event, as chave() makes them
  const auto prepara = [&] {
    preparado = true;
    if (zerar) {
      if (const auto recusa = recusaZerar(t)) throw ErroImportacao(*recusa);
      r.substituidos = t.executar(QStringLiteral("DELETE FROM FINANCEIRO"));
      regras::ExcluiCatalogoEventos(t);
      // No payroll runs without the built-in events.
      regras::RecriaEventosDoSistema(t);
    }
    for (const bd::Linha& l : t.consultar(QStringLiteral("SELECT IDEVENTO, TIPO FROM EVENTOS")))
      eventos.insert(l[0].texto(), l[1].texto().trimmed());
    for (const bd::Linha& l :
         t.consultar(QStringLiteral("SELECT IDSERVIDOR, IDEVENTO, TIPO, N_VALOR, REFERENCIA FROM "
                                    "FINANCEIRO WHERE MES = :MES AND ANO = :ANO"),
                     {{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}})) {
      // An employee or event the sheet cannot name (not digits) meets none of its groups.
      const auto c = chave(l[0].texto(), l[1].texto());
      if (c) existentes.insert(*c, {l[2].texto(), l[4].texto(), l[3].dinheiro()});
    }
  };

  int feitos = 0;
  const auto aceita = [&](int linha, const QString& servidor, const Grupo& g) {
    if (!preparado) prepara();
    const QString evento = codigoEvento(g.evento);
    const QString tipo = g.credita ? QStringLiteral("C") : QStringLiteral("D");
    const QString referencia = p.celula(linha, g.coluna + 2).left(kLarguraReferencia);
    if (!eventos.contains(evento)) {
      insereEvento.definir(
          {{QStringLiteral("IDEVENTO"), evento},
           {QStringLiteral("EVENTO"), p.celula(linha, g.coluna + 1).left(kLarguraDescricao)},
           {QStringLiteral("TIPO"), tipo}});
      insereEvento.executar(t);
      eventos.insert(evento, tipo);
      ++r.eventos;
    }
    const QString tipoDoEvento = eventos.value(evento);
    const auto existente =
        existentes.constFind(servidor.toLongLong() * kEventosPorServidor + g.evento);
    if (existente == existentes.constEnd()) {
      insereLancamento.definir({{QStringLiteral("IDSERVIDOR"), servidor},
                                {QStringLiteral("MES"), mes},
                                {QStringLiteral("ANO"), ano},
                                {QStringLiteral("IDEVENTO"), evento},
                                {QStringLiteral("TIPO"), tipo},
                                {QStringLiteral("REFERENCIA"), referencia},
                                {QStringLiteral("VALOR"), g.valor},
                                {QStringLiteral("PRIORIDADE"), kPrioridade},
                                {QStringLiteral("DATA"), data}});
      insereLancamento.executar(t);
      ++r.lancamentos;
      // Booked as the sheet's amounts say; the clerk sees where that is not the event's kind.
      if (!tipoDoEvento.isEmpty() && tipoDoEvento != tipo)
        r.opostos << LancamentoOposto{linha,        servidor, evento,  tipo,
                                      tipoDoEvento, g.valor,  g.coluna};
    } else {
      // The period's entry stays as it is; the clerk sees where the sheet says otherwise.
      ++r.mantidos;
      if (existente->tipo != tipo || existente->valor.centavos() != g.valor.centavos() ||
          existente->referencia != referencia)
        r.diferentes << LancamentoMantido{
            linha, servidor,   evento,  existente->tipo, existente->referencia, existente->valor,
            tipo,  referencia, g.valor, g.coluna};
    }
    if (progresso) progresso(++feitos, std::max(total, 1));
  };
  percorre(
      p, [&](const QString& servidor) { return cadastrados.contains(servidor); }, aceita,
      [&](const LinhaRecusadaMensal& recusada) { r.recusadas << recusada; });
  if (progresso) progresso(std::max(total, 1), std::max(total, 1));
  // Every entry was there already, or none could be booked: nothing is changed.
  if (r.lancamentos == 0) {
    r.eventos = 0;
    r.substituidos = 0;
    return r;
  }
  t.confirmar();
  qCInfo(lcImportacoesPlanilhas).noquote()
      << QStringLiteral(
             "Folha mensal importada em %1/%2: %3 eventos novos, %4 lançamentos incluídos, %5 "
             "mantidos, %6 substituídos, %7 recusados.")
             .arg(mes, ano)
             .arg(r.eventos)
             .arg(r.lancamentos)
             .arg(r.mantidos)
             .arg(r.substituidos)
             .arg(r.recusados());
  return r;
}

}  // namespace importacoes
