#include "rules/ImportacaoEventos.h"

#include <QHash>
#include <QSet>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Conferencia.h"
#include "app/entrada/Exclusao.h"
#include "app/entrada/Gravador.h"
#include "app/esquema/EventosSistema.h"
#include "app/naturezas/Colunas.h"
#include "app/nucleo/ExclusaoRecusada.h"
#include "app/nucleo/uGlobal.h"
#include "rules/LogRegras.h"
#include "rules/RegrasEventos.h"

namespace regras {

namespace {

const QString kRubricaZero = QStringLiteral("RUBRICA ZERO");

// The row of a built-in event as the system defines it, whatever brings it, with its place
// in the priority table.
class InsercaoEventoDoSistema {
 public:
  explicit InsercaoEventoDoSistema(bd::Conexao& c) : insere_(c, kInsercaoEventoSistema) {}

  // Built-in event `indice` (1 to 20) under `nome`; its own name when that is empty.
  void insere(bd::Transacao& t, int indice, const QString& nome) {
    TEventoSistema e = EventoSistemaPadrao(indice);
    e.Codigo = Global.EventosSistemaCodigos[indice];
    e.Nome = nome.isEmpty() ? Global.EventosSistemaNomes[indice] : nome;
    e.Tipo = Global.EventosSistemaTipos[indice];
    insere_.definir(ParametrosEventoSistema(e, PrioridadeDaTabela(e.Codigo.toInt(), {})));
    insere_.executar(t);
  }

 private:
  bd::Comando insere_;
};

// A rubric as checked by the event's columns; `sistema` is its built-in event's index, 0 for
// none.
struct Rubrica {
  int sistema = 0;
  QString nome;  // as the source wrote it, before its column's check
  entrada::LinhaConferida linha;
};

// An event of the catalogue whose code a rubric brings again, nothing naming it.
struct Voltando {
  QString nome, tipo;  // the catalogue's
  QString vem;         // the rubric's name; empty when it brings none
  // The same event: the rubric brings its name (as the letters go: comoNome) or
  // none, or the catalogue had none. Otherwise another rubric took the code.
  bool mesmo = false;
};

// A name as its letters and digits go: blanks, signs, case and accents aside (a legacy name is
// often written without accents).
QString comoNome(const QString& nome) {
  QString r;
  for (const QChar c : nome.normalized(QString::NormalizationForm_D))
    if (c.isLetterOrNumber()) r += c.toUpper();
  return r;
}

// The catalogue's events that rubrics other than built-in ones bring again by code, read in `t`
// before anything is deleted. One an entry or a list names stays whatever comes (not here).
QHash<QString, Voltando> EventosQueVoltam(bd::Transacao& t, const QVector<Rubrica>& rubricas) {
  QHash<QString, std::pair<QString, QString>> catalogo;
  for (const bd::Linha& l :
       t.consultar(QStringLiteral("SELECT IDEVENTO, EVENTO, TIPO FROM EVENTOS")))
    catalogo.insert(l[0].texto().trimmed(), {l[1].nulo() ? QString() : l[1].texto().trimmed(),
                                             l[2].nulo() ? QString() : l[2].texto().trimmed()});
  QHash<QString, Voltando> r;
  for (const Rubrica& rubrica : rubricas) {
    if (rubrica.sistema > 0 || rubrica.linha.recusada) continue;
    const bd::Valor codigo = rubrica.linha.valor(QStringLiteral("IDEVENTO"));
    const auto guardado = catalogo.constFind(codigo.texto());
    if (guardado == catalogo.cend()) continue;
    if (!entrada::TudoQueNomeia(t,
                                {QStringLiteral("EVENTOS"), {{QStringLiteral("IDEVENTO"), codigo}}})
             .isEmpty())
      continue;
    // A name that says nothing (blanks) is none, as every import reads it by the column's
    // declaration; one its column refused still tells which rubric comes (the catalogue's name
    // stays, and the refusal is named).
    const QString vem = rubrica.nome.trimmed();
    Voltando v{guardado->first, guardado->second,
               entrada::NadaDiz(QStringLiteral("EVENTOS"), QStringLiteral("EVENTO"), vem)
                   ? QString()
                   : vem};
    v.mesmo = v.vem.isEmpty() || v.nome.isEmpty() || comoNome(v.vem) == comoNome(v.nome);
    r.insert(codigo.texto(), v);
  }
  return r;
}

}  // namespace

EventosMantidos ExcluiEventosSemUso(bd::Transacao& t, const QSet<QString>& poupados) {
  EventosMantidos r;
  for (const bd::Linha& l :
       t.consultar(QStringLiteral("SELECT IDEVENTO, EVENTO FROM EVENTOS ORDER BY IDEVENTO"))) {
    const QString codigo = l[0].texto().trimmed();
    if (poupados.contains(codigo)) continue;
    // Whatever names it, its own lists included, as the declaration says: a list the clerk
    // gave an event is kept with it.
    const entrada::LinhaAExcluir evento{QStringLiteral("EVENTOS"),
                                        {{QStringLiteral("IDEVENTO"), l[0]}}};
    const entrada::Impedimentos quem = entrada::ExcluiSeNadaONomeia(t, evento);
    if (quem.isEmpty()) {
      ++r.excluidos;
      continue;
    }
    r.codigos.insert(codigo);
    r.textos << QStringLiteral("Evento %1 (%2): %3.")
                    .arg(codigo, l[1].texto().trimmed(), entrada::PredicadosDosImpedimentos(quem));
  }
  return r;
}

QVector<RubricaLegada> LeRubricasLegadas(bd::Conexao& origem) {
  // The description of "000" is set here rather than in the statement: the legacy database
  // is read without a character set, and a literal beside its text would need one.
  const bd::Linhas linhas = origem.consultar(
      QStringLiteral("SELECT V.CODVAR, P.DESTAB, COALESCE(SUM(V.VALPROV), 0) AS VANTAGEM, "
                     "COALESCE(SUM(V.VALDESC), 0) AS DESCONTO "
                     "FROM VARIAVEL V LEFT JOIN PROVDESC P ON P.CODTAB = V.CODVAR "
                     "WHERE V.MES = :MES AND V.ANO = :ANO "
                     "GROUP BY V.MES, V.ANO, V.CODVAR, P.DESTAB "
                     "ORDER BY V.MES, V.ANO, V.CODVAR, P.DESTAB"),
      {{QStringLiteral("MES"), kMesLegado}, {QStringLiteral("ANO"), kAnoLegado}});
  QVector<RubricaLegada> r;
  r.reserve(linhas.size());
  for (const bd::Linha& l : linhas) {
    RubricaLegada rubrica;
    // A fixed-width code keeps its trailing blanks; the code is what comes before them.
    rubrica.codigo = l[0].texto();
    while (rubrica.codigo.endsWith(u' '))
      rubrica.codigo.chop(1);
    rubrica.nome = rubrica.codigo == u"000" ? kRubricaZero : l[1].texto();
    rubrica.vantagem = l[2].dinheiro();
    rubrica.desconto = l[3].dinheiro();
    r.append(rubrica);
  }
  return r;
}

bool CodigoImportavel(const QString& codigo) {
  static const int largura =
      colunas::Largura(QStringLiteral("EVENTOS"), QStringLiteral("IDEVENTO"));
  if (codigo.isEmpty() || codigo.size() > largura) return false;
  for (QChar c : codigo)
    if (c < u'0' || c > u'9') return false;
  return true;
}

CatalogoRefeito RefazCatalogoEventos(bd::Transacao& t) {
  CatalogoRefeito r;
  bd::Comando exclui(t.conexao(), QStringLiteral("DELETE FROM EVENTOS WHERE IDEVENTO = :E"));
  // Replaced, not deleted: each code comes back below in this transaction, and what names it
  // (its lists, the entries) names it still.
  for (int i = 1; i <= Global.EventosSistemaCodigos.tamanho(); ++i)
    r.excluidos += exclui.definir(QStringLiteral("E"), Global.EventosSistemaCodigos[i]).executar(t);
  // Any other event an entry or a list still names stays: deleting it would leave them naming
  // nothing, and the next calculation would fail those employees.
  const EventosMantidos mantidos = ExcluiEventosSemUso(t);
  r.excluidos += mantidos.excluidos;
  r.mantidos = mantidos.textos;
  r.recriados = RecriaEventosDoSistema(t);
  return r;
}

QStringList RecriaEventosDoSistema(bd::Transacao& t, const QSet<QString>& presentes) {
  QStringList recriados;
  InsercaoEventoDoSistema recria(t.conexao());
  for (int i = 1; i <= Global.EventosSistemaCodigos.tamanho(); ++i) {
    const QString& codigo = Global.EventosSistemaCodigos[i];
    if (presentes.contains(codigo)) continue;
    recria.insere(t, i, QString());
    recriados << codigo;
  }
  return recriados;
}

ResultadoImportacao ImportaEventos(bd::Conexao& destino, const QVector<RubricaLegada>& rubricas,
                                   const Progresso& progresso) {
  ResultadoImportacao r;
  // Every rubric checked by the event's columns before anything is deleted: a name the
  // catalogue cannot keep is left out and named, the event stored without it (a built-in event
  // with its own).
  entrada::Problemas problemas;
  entrada::Gravador g(destino, colunas::Caminho::BancoTamaril, entrada::Politica::DeixaDeFora,
                      problemas);
  g.esvazia(QStringLiteral("EVENTOS"));
  const QHash<QString, QString> origens{{QStringLiteral("IDEVENTO"), QStringLiteral("CODVAR")},
                                        {QStringLiteral("EVENTO"), QStringLiteral("DESTAB")}};
  QVector<Rubrica> conferidas;
  QSet<QString> presentes;
  for (const RubricaLegada& rubrica : rubricas) {
    if (!CodigoImportavel(rubrica.codigo) || presentes.contains(rubrica.codigo)) {
      r.ignorados << rubrica.codigo;
      continue;
    }
    presentes.insert(rubrica.codigo);
    conferidas << Rubrica{
        IndiceEventoSistema(rubrica.codigo), rubrica.nome,
        g.confere(
            QStringLiteral("EVENTOS"),
            entrada::CamposDe({{QStringLiteral("IDEVENTO"), rubrica.codigo},
                               {QStringLiteral("EVENTO"),
                                rubrica.nome.isEmpty() ? bd::Valor() : bd::Valor(rubrica.nome)},
                               {QStringLiteral("TIPO"), rubrica.tipo()}},
                              origens),
            QStringLiteral("rubrica ") + rubrica.codigo)};
  }
  for (const entrada::Problema& p : problemas.itens())
    r.ressalvas << p.linha();

  bd::Transacao t(destino);
  const int antes = int(t.valor(QStringLiteral("SELECT COUNT(*) FROM EVENTOS")).inteiro());
  const int total = antes + int(rubricas.size());
  int feito = 0;
  auto avanca = [&](int passos) {
    feito += passos;
    if (progresso) progresso(feito, total);
  };
  avanca(0);

  const QHash<QString, Voltando> voltam = EventosQueVoltam(t, conferidas);
  for (auto i = voltam.cbegin(); i != voltam.cend(); ++i)
    if (!i->mesmo)
      r.outros
          << QStringLiteral("Evento %1: era \"%2\", passa a \"%3\".").arg(i.key(), i->nome, i->vem);
  r.outros.sort();
  QSet<QString> mesmos;
  for (auto i = voltam.cbegin(); i != voltam.cend(); ++i)
    if (i->mesmo) mesmos.insert(i.key());

  // An event an entry or a list still names stays as it is: deleting it would leave them
  // naming nothing, and the next calculation would fail those employees. One that comes back
  // as itself stays too, to be set again below.
  const EventosMantidos mantidos = ExcluiEventosSemUso(t, mesmos);
  r.excluidos = mantidos.excluidos;
  r.mantidos = mantidos.textos;
  avanca(antes);

  InsercaoEventoDoSistema insereDoSistema(destino);
  for (const Rubrica& rubrica : conferidas) {
    if (rubrica.linha.recusada) continue;  // named in the reservations
    const QString codigo = rubrica.linha.valor(QStringLiteral("IDEVENTO")).texto();
    if (mantidos.codigos.contains(codigo)) {
      r.naoSubstituidos << codigo;
      avanca(1);
      continue;
    }
    if (const auto volta = voltam.constFind(codigo); volta != voltam.cend() && volta->mesmo) {
      // The same event: what the rubric brings is set on it, and every column it has no field
      // for (incidences, flags, priority) keeps the catalogue's value.
      entrada::Gravador::Valores valores;
      for (const auto& [coluna, valor] : rubrica.linha.valores)
        if (coluna->nomeMaiusculo() != u"IDEVENTO" && !valor.nulo() &&
            !(coluna->nomeMaiusculo() == u"EVENTO" && volta->vem.isEmpty()))
          valores.append({coluna->nomeMaiusculo(), valor});
      g.atualiza(t, QStringLiteral("EVENTOS"), valores, {{QStringLiteral("IDEVENTO"), codigo}});
      QString texto = QStringLiteral("Evento %1 (%2)").arg(codigo, volta->nome);
      const bd::Valor tipo = rubrica.linha.valor(QStringLiteral("TIPO"));
      if (!tipo.nulo() && tipo.texto() != volta->tipo)
        texto += QStringLiteral(": o tipo passou de %1 a %2").arg(volta->tipo, tipo.texto());
      if (volta->vem.isEmpty())
        texto += QStringLiteral(": a rubrica não traz nome; ficou o do cadastro");
      r.voltaram << texto + u'.';
    } else if (rubrica.sistema > 0) {
      // A built-in code keeps the system's definition, which the calculation relies on (a
      // legacy IRRF without debits is still a debit computed last); only its name comes over.
      const bd::Valor nome = rubrica.linha.valor(QStringLiteral("EVENTO"));
      insereDoSistema.insere(t, rubrica.sistema, nome.nulo() ? QString() : nome.texto());
    } else {
      g.insere(t, rubrica.linha);
    }
    ++r.importados;
    avanca(1);
  }
  avanca(int(r.ignorados.size()));

  // The calculation needs the built-in events' rows: those the source did not bring back
  // are made again from the session's table.
  r.recriados = RecriaEventosDoSistema(t, presentes + mantidos.codigos);
  t.confirmar();
  qCInfo(lcRegras).noquote() << QStringLiteral(
                                    "Eventos importados: %1 excluídos, %2 importados, %3 "
                                    "ignorados, %4 do sistema recriados, %5 mantidos.")
                                    .arg(r.excluidos)
                                    .arg(r.importados)
                                    .arg(r.ignorados.size())
                                    .arg(r.recriados.size())
                                    .arg(r.mantidos.size());
  return r;
}

}  // namespace regras
