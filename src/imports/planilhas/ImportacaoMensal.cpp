#include "imports/planilhas/ImportacaoMensal.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <utility>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Leituras.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Conferencia.h"
#include "app/entrada/Gravador.h"
#include "app/entrada/Problemas.h"
#include "app/naturezas/Colunas.h"
#include "app/nucleo/uFormatacao.h"
#include "app/planilha/Leiautes.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/CelulasPlanilha.h"
#include "imports/planilhas/LogImportacoesPlanilhas.h"
#include "rules/ImportacaoEventos.h"
#include "rules/PeriodoFolha.h"
#include "rules/ReservaFolha.h"

namespace importacoes {

namespace {

constexpr int kPrimeiraColunaGrupos = 14;  // N
constexpr int kColunasPorGrupo = 5;
constexpr int kPrioridade = 7;
constexpr int kEventosPorServidor = 1000;  // codes 000 .. 999

const QString kColunaServidor = QStringLiteral("E");
// CJ, where the fifteen groups end: the layout's last column.
const int kUltimaColuna = planilha::kLeiauteMensal.largura;

// The columns the groups write, as their declaration checks them.
const colunas::Coluna& colunaReferencia() {
  static const colunas::Coluna& c =
      *colunas::Procura(QStringLiteral("FINANCEIRO"), QStringLiteral("REFERENCIA"));
  return c;
}
const colunas::Coluna& colunaValor() {
  static const colunas::Coluna& c =
      *colunas::Procura(QStringLiteral("FINANCEIRO"), QStringLiteral("N_VALOR"));
  return c;
}
const colunas::Coluna& colunaDescricao() {
  static const colunas::Coluna& c =
      *colunas::Procura(QStringLiteral("EVENTOS"), QStringLiteral("EVENTO"));
  return c;
}

// One group of a line that carries an event.
struct Grupo {
  int coluna = 0;  // of its code
  int evento = 0;
  bool credita = false;  // "C" when the credit exceeds the debit, else "D"
  Dinheiro valor;        // the credit for "C", the debit for "D"
  Dinheiro outro;        // the other side, when the group has both: not booked
  QString referencia;    // as it is stored
  QString corte;         // what storing it cut, for the list
};

// What one line of the sheet says, checked.
struct LinhaMensal {
  QString servidor;
  QList<Grupo> grupos;
  // The first negative amount rejects the line whole.
  std::optional<LinhaRecusadaMensal> negativa;
  // Groups with something to write but no code, each rejected.
  QList<LinhaRecusadaMensal> semCodigo;
};

QString dinheiro(Dinheiro d) {
  return FormataNumero(kMascaraDinheiro, d);
}

// Whether an empty group (no code) still carries something the sheet would have booked: a
// description, a reference, or an amount that is not zero (or that reads as none).
QString conteudoSemCodigo(const planilha::PlanilhaCsv& p, int linha, int coluna) {
  QStringList partes;
  for (int i = 1; i <= 4; ++i) {
    const QString t = p.celula(linha, coluna + i).trimmed();
    if (t.isEmpty()) continue;
    if (i >= 3) {
      const auto v = leitura::Valor(t, leitura::SoDigitos::Centavos);
      if (v && v->zero()) continue;
    }
    partes << QStringLiteral("coluna %1: %2")
                  .arg(LetrasColuna(coluna + i), planilha::TrechoDaCelula(t));
  }
  return partes.join(QStringLiteral(", "));
}

QString codigoEvento(int evento) {
  static const int largura =
      colunas::Largura(QStringLiteral("EVENTOS"), QStringLiteral("IDEVENTO"));
  return QString::number(evento).rightJustified(largura, u'0');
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
// a bad cell or a line without any event; a value its column refuses goes into `problemas`.
bool leLinha(const planilha::PlanilhaCsv& p, int linha, LinhaMensal& l,
             entrada::Problemas& problemas) {
  l.grupos.clear();
  l.negativa.reset();
  l.semCodigo.clear();
  if (p.linhaEmBranco(linha)) return false;
  const auto confere = [&](const colunas::Coluna& c, int coluna, const bd::Valor& v) {
    const entrada::Conferido r = entrada::Confere(c, v, colunas::Caminho::PlanilhaMensal);
    if (r.recusado())
      problemas.recusa(QStringLiteral("linha %1, coluna %2").arg(linha).arg(LetrasColuna(coluna)),
                       r.recusa + QStringLiteral(" (\"") +
                           planilha::TrechoDaCelula(p.celula(linha, coluna)) + u'"' + u')');
    return r;
  };
  for (int k = 0; k < kGruposMensal; ++k) {
    const int coluna = kPrimeiraColunaGrupos + kColunasPorGrupo * k;
    const QString celulaCodigo = p.celula(linha, coluna);
    const QString codigo = celulaCodigo.trimmed();
    if (!codigo.isEmpty() && !regras::CodigoImportavel(codigo))
      RecusaCelula(linha, LetrasColuna(coluna), QStringLiteral("código de evento inválido"),
                   celulaCodigo);
    // An empty code, or 0, marks an empty group; one that would still write something is
    // rejected, never passed over.
    const int evento = codigo.toInt();
    if (evento == 0) {
      if (const QString conteudo = conteudoSemCodigo(p, linha, coluna); !conteudo.isEmpty())
        l.semCodigo << LinhaRecusadaMensal{
            linha,
            {},
            MotivoMensal::SemCodigo,
            QStringLiteral("coluna %1 vazia; %2").arg(LetrasColuna(coluna), conteudo),
            1,
            coluna};
      continue;
    }
    const QString invalido = QStringLiteral("valor inválido");
    const Dinheiro credito = ValorNaPlanilha(p, linha, coluna + 3, invalido);
    const Dinheiro debito = ValorNaPlanilha(p, linha, coluna + 4, invalido);
    // Beyond what the column keeps it is no amount of this system (a negative one rejects the
    // line below).
    for (const auto& [quantia, deslocamento] : {std::pair{credito, 3}, std::pair{debito, 4}})
      if (quantia.centavos() >= 0) confere(colunaValor(), coluna + deslocamento, quantia);
    // The description is stored only for an event the catalogue lacks; its characters are
    // checked on every group, as a cell of the sheet.
    confere(colunaDescricao(), coluna + 1, p.celula(linha, coluna + 1));
    const entrada::Conferido referencia =
        confere(colunaReferencia(), coluna + 2, p.celula(linha, coluna + 2));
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
    Grupo g{coluna, evento, credita, credita ? credito : debito, {}, {}, {}};
    // The group books one entry: the other side, when it has both, is listed.
    if (credito.centavos() > 0 && debito.centavos() > 0) g.outro = credita ? debito : credito;
    g.referencia = referencia.valor.texto();
    if (!referencia.corte.isEmpty())
      g.corte = QStringLiteral("Linha %1, coluna %2: %3.")
                    .arg(linha)
                    .arg(LetrasColuna(coluna + 2), referencia.corte);
    l.grupos << g;
  }
  // A line without any event, nor a group that would write one, tells of another layout
  // before its employee cell can.
  if (l.grupos.isEmpty() && l.semCodigo.isEmpty()) recusaLinhaSemEvento(p, linha);
  l.servidor = MatriculaDaCelula(p, linha, kColunaServidor);
  if (l.negativa) l.negativa->servidor = l.servidor;
  for (LinhaRecusadaMensal& r : l.semCodigo)
    r.servidor = l.servidor;
  return true;
}

// Walks the sheet's lines once, in order, telling `aceita` of each group to book and `recusa`
// of each line or group left out. `cadastrado` says whether an employee may be booked at
// all. Throws as leLinha does, and, once the whole sheet is read, for the values their columns
// refuse, every one named.
template <class Cadastrado, class Aceita, class Recusa>
void percorre(const planilha::PlanilhaCsv& p, Cadastrado cadastrado, Aceita aceita, Recusa recusa) {
  planilha::ExigeLeiaute(p, planilha::kLeiauteMensal);
  entrada::Problemas problemas;
  // Where each employee's event was met first: line and column of its code.
  QHash<qint64, qint64> vistos;
  LinhaMensal l;
  for (int linha = 2; linha <= p.ultimaLinha(); ++linha) {
    if (!leLinha(p, linha, l, problemas)) continue;
    const int todos = int(l.grupos.size() + l.semCodigo.size());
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
    for (const LinhaRecusadaMensal& r : l.semCodigo)
      recusa(r);
  }
  if (problemas.temRecusa()) throw ErroImportacao(problemas.textoRecusa());
}

LadoNaoLancado naoLancado(int linha, const QString& servidor, const Grupo& g) {
  return LadoNaoLancado{linha,
                        servidor,
                        codigoEvento(g.evento),
                        g.credita ? QStringLiteral("C") : QStringLiteral("D"),
                        g.valor,
                        LetrasColuna(g.coluna + (g.credita ? 4 : 3)),
                        g.outro,
                        g.coluna};
}

// No tool writes into a closed period: clearing every period would empty the closed ones.
std::optional<QString> recusaZerar(bd::Transacao& t) {
  const auto fechada = regras::FolhaFechadaComLancamentos(t);
  if (!fechada) return std::nullopt;
  return regras::MensagemFolhaFechadaComLancamentos(*fechada);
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

// The row of a booked group, each value with the sheet's column it came from; the rest as a
// sheet's entry always starts: one instalment of one, no bases, the sheet's priority.
entrada::Campos lancamento(const QString& servidor, const Periodo& periodo, const QString& evento,
                           const QString& tipo, const Grupo& g, const QDate& data) {
  const QString letrasValor = LetrasColuna(g.coluna + (g.credita ? 3 : 4));
  entrada::Campos c{{QStringLiteral("IDSERVIDOR"), servidor, kColunaServidor},
                    {QStringLiteral("MES"), periodo.mm()},
                    {QStringLiteral("ANO"), periodo.aaaa()},
                    {QStringLiteral("IDEVENTO"), evento, LetrasColuna(g.coluna)},
                    {QStringLiteral("TIPO"), tipo},
                    {QStringLiteral("REFERENCIA"), g.referencia, LetrasColuna(g.coluna + 2)},
                    {QStringLiteral("N_VALOR"), g.valor, letrasValor},
                    {QStringLiteral("N_SALDO"), g.valor, letrasValor},
                    {QStringLiteral("I_PRAZO"), 1},
                    {QStringLiteral("I_PRAZOT"), 1},
                    {QStringLiteral("PRIORIDADE"), kPrioridade},
                    {QStringLiteral("D_DATA"), data}};
  for (const char* zero :
       {"N_BASEESPECIAL", "N_BASE", "N_BASEFIXA", "N_DESCONTO", "N_PERCENTUAL", "N_VALORPATRONAL"})
    c << entrada::Campo{QString::fromLatin1(zero), Dinheiro()};
  for (const char* zero : {"I_ANOS", "I_DEP_IN", "I_DEP_RP", "I_DEP_IR", "I_DIAS"})
    c << entrada::Campo{QString::fromLatin1(zero), 0};
  return c;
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

QString TextoMotivoMensal(MotivoMensal motivo) {
  switch (motivo) {
    case MotivoMensal::ValorNegativo:
      return QStringLiteral("valor negativo");
    case MotivoMensal::EventoRepetido:
      return QStringLiteral("evento repetido");
    case MotivoMensal::SemCodigo:
      return QStringLiteral("grupo sem código de evento");
    case MotivoMensal::EventoSemNome:
      return QStringLiteral("evento não cadastrado e sem descrição para cadastrá-lo");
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

QString TextoLadoNaoLancado(const LadoNaoLancado& l) {
  const auto lado = [](const QString& tipo) {
    return tipo == u"C" ? QStringLiteral("crédito") : QStringLiteral("débito");
  };
  return QStringLiteral(
             "Linha %1 - Servidor : %2 Evento : %3 lançado como %4 (%5); o %6 da coluna %7 "
             "(%8) não foi lançado: cada grupo lança um só valor")
      .arg(l.linha)
      .arg(l.servidor, l.evento, lado(l.tipo), tipoEValor(l.tipo, l.lancado, {}, false),
           lado(l.tipo == u"C" ? QStringLiteral("D") : QStringLiteral("C")), l.colunaDoOutro,
           dinheiro(l.outro));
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
  for (const LadoNaoLancado& n : naoLancados)
    itens.append({n.linha, n.coluna, TextoLadoNaoLancado(n)});
  std::stable_sort(itens.begin(), itens.end(), [](const Item& a, const Item& b) {
    return std::pair{a.linha, a.coluna} < std::pair{b.linha, b.coluna};
  });
  QStringList t;
  for (const Item& i : itens)
    t << i.texto;
  return t + cortes + lidosComoCentavos;
}

bool ResultadoMensal::comRessalvas() const {
  return !recusadas.isEmpty() || !diferentes.isEmpty() || !opostos.isEmpty() ||
         !naoLancados.isEmpty() || !cortes.isEmpty() || !lidosComoCentavos.isEmpty();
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
  if (!naoLancados.isEmpty())
    t += QStringLiteral(
             " %1 com crédito e débito lançou o maior; o outro valor não foi lançado, e a lista "
             "mostra cada um.")
             .arg(plural(int(naoLancados.size()), "grupo", "grupos"));
  if (!cortes.isEmpty())
    t += QStringLiteral(
             " %1 maior que a coluna do banco foi gravado cortado; a lista mostra o que ficou.")
             .arg(plural(int(cortes.size()), "texto", "textos"));
  if (!lidosComoCentavos.isEmpty())
    t += u' ' +
         plural(int(lidosComoCentavos.size()), "valor sem vírgula foi lido",
                "valores sem vírgula foram lidos") +
         QStringLiteral(
             " com os dois últimos dígitos como centavos (\"R$12\" é 0,12), como a planilha lê "
             "os valores; a lista mostra cada um: confira-os.");
  if (!recusadas.isEmpty()) t += QStringLiteral(" A lista mostra os recusados, com o motivo.");
  if (!eventosMantidos.isEmpty())
    t += QStringLiteral(
             " Eventos mantidos no cadastro, porque listas de outros eventos ainda os nomeiam: ") +
         eventosMantidos.join(u' ');
  if (!eventosNovos.isEmpty())
    t += QStringLiteral(" Eventos incluídos no cadastro: ") +
         eventosNovos.join(QStringLiteral("; ")) + u'.';
  return t;
}

LeituraMensal LeMensal(const planilha::PlanilhaCsv& p) {
  LeituraMensal lida;
  percorre(
      p, [](const QString&) { return true; },
      [&](int linha, const QString& servidor, const Grupo& g) {
        ++lida.lancamentos;
        if (!g.outro.zero()) lida.naoLancados << naoLancado(linha, servidor, g);
        if (!g.corte.isEmpty()) lida.cortes << g.corte;
      },
      [&](const LinhaRecusadaMensal& r) { lida.recusadas << r; });
  return lida;
}

ResultadoMensal GravaMensal(bd::Conexao& conexao, const planilha::PlanilhaCsv& p,
                            const Periodo& periodo, bool zerar, const Progresso& progresso) {
  // The whole sheet is checked before anything is held or written.
  const int total = LeMensal(p).lancamentos;
  ResultadoMensal r;
  // Clearing deletes the entries of every period: it holds them all, in its own transaction.
  std::optional<regras::ReservaFolha> reserva;
  if (!zerar) reserva.emplace(conexao, periodo, Trabalho::PlanilhaMensal);
  bd::Transacao t(conexao);
  if (zerar) regras::ReservaTodasAsFolhas(t, conexao, Trabalho::PlanilhaMensal);

  QSet<QString> cadastrados;
  for (const bd::Linha& l : t.consultar(QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES")))
    cadastrados.insert(l[0].texto());
  // The entries' date: the last day of the payroll month; none for "13" to "30".
  const QDate data = periodo.ultimoDia();
  // The rows go through the checked writer, as every inbound row does: what the check above
  // let pass and it refuses still refuses the whole sheet, never a row left out in silence.
  entrada::Problemas gravacao;
  entrada::Gravador gravador(conexao, colunas::Caminho::PlanilhaMensal,
                             entrada::Politica::RecusaTudo, gravacao);
  const auto grava = [&](const QString& tabela, const entrada::Campos& campos, int linha) {
    const entrada::LinhaConferida c =
        gravador.confere(tabela, campos, QStringLiteral("linha %1").arg(linha));
    if (c.recusada) throw ErroImportacao(gravacao.textoRecusa());
    gravador.insere(t, c);
  };

  // Taken at the first entry to book, so that a sheet with none deletes nothing either.
  bool preparado = false;
  QHash<QString, QString> eventos;      // the catalogue's kind of each event
  QHash<qint64, Existente> existentes;  // by employee and event, as chave() makes them
  const auto prepara = [&] {
    preparado = true;
    if (zerar) {
      if (const auto recusa = recusaZerar(t)) throw ErroImportacao(*recusa);
      r.substituidos = t.executar(QStringLiteral("DELETE FROM FINANCEIRO"));
      // No payroll runs without the built-in events; an event a list still names stays.
      r.eventosMantidos = regras::RefazCatalogoEventos(t).mantidos;
    }
    // The catalogue as this transaction sees it (emptied and made again with "Zerar").
    gravador.esvazia(QStringLiteral("EVENTOS"));
    for (const bd::Linha& l : t.consultar(QStringLiteral("SELECT IDEVENTO, TIPO FROM EVENTOS"))) {
      eventos.insert(l[0].texto(), l[1].texto().trimmed());
      gravador.cria(QStringLiteral("EVENTOS"), l[0].texto());
    }
    for (const bd::Linha& l :
         t.consultar(QStringLiteral("SELECT IDSERVIDOR, IDEVENTO, TIPO, N_VALOR, REFERENCIA FROM "
                                    "FINANCEIRO WHERE MES = :MES AND ANO = :ANO"),
                     periodo)) {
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
    const QString& referencia = g.referencia;
    if (!eventos.contains(evento)) {
      // The event the entry names is added with the group's description; without one there is
      // no event to add, and the group is rejected.
      const QString celula = p.celula(linha, g.coluna + 1);
      if (celula.trimmed().isEmpty()) {
        r.recusadas << LinhaRecusadaMensal{
            linha,
            servidor,
            MotivoMensal::EventoSemNome,
            QStringLiteral("coluna %1: %2, coluna %3 vazia")
                .arg(LetrasColuna(g.coluna), evento, LetrasColuna(g.coluna + 1)),
            1,
            g.coluna};
        if (progresso) progresso(++feitos, std::max(total, 1));
        return;
      }
      const entrada::Conferido descricao =
          entrada::Confere(colunaDescricao(), celula, colunas::Caminho::PlanilhaMensal);
      if (!descricao.corte.isEmpty())
        r.cortes << QStringLiteral("Linha %1, coluna %2: %3.")
                        .arg(linha)
                        .arg(LetrasColuna(g.coluna + 1), descricao.corte);
      grava(QStringLiteral("EVENTOS"),
            {{QStringLiteral("IDEVENTO"), evento, LetrasColuna(g.coluna)},
             {QStringLiteral("EVENTO"), descricao.valor, LetrasColuna(g.coluna + 1)},
             {QStringLiteral("TIPO"), tipo}},
            linha);
      eventos.insert(evento, tipo);
      ++r.eventos;
      r.eventosNovos << QStringLiteral("%1 - %2 (linha %3, coluna %4)")
                            .arg(evento, descricao.valor.texto().trimmed())
                            .arg(linha)
                            .arg(LetrasColuna(g.coluna));
    }
    const QString tipoDoEvento = eventos.value(evento);
    const auto existente =
        existentes.constFind(servidor.toLongLong() * kEventosPorServidor + g.evento);
    if (existente == existentes.constEnd()) {
      const int colunaValor = g.coluna + (g.credita ? 3 : 4);
      grava(QStringLiteral("FINANCEIRO"), lancamento(servidor, periodo, evento, tipo, g, data),
            linha);
      ++r.lancamentos;
      if (const QString lido = LidoComoCentavos(p, linha, colunaValor); !lido.isEmpty())
        r.lidosComoCentavos << lido;
      if (!g.outro.zero()) r.naoLancados << naoLancado(linha, servidor, g);
      if (!g.corte.isEmpty()) r.cortes << g.corte;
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
    r.eventosNovos.clear();
    r.substituidos = 0;
    return r;
  }
  t.confirmar();
  qCInfo(lcImportacoesPlanilhas).noquote()
      << QStringLiteral(
             "Folha mensal importada em %1/%2: %3 eventos novos, %4 lançamentos incluídos, %5 "
             "mantidos, %6 substituídos, %7 recusados.")
             .arg(periodo.mm(), periodo.aaaa())
             .arg(r.eventos)
             .arg(r.lancamentos)
             .arg(r.mantidos)
             .arg(r.substituidos)
             .arg(r.recusados());
  return r;
}

}  // namespace importacoes
