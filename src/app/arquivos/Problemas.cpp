/*
 * Gathers what is wrong by owner, in one group per severity, and turns it into message text only
 * when asked. Records fill their own lists through anota, fora, deVarios and chave, and junta
 * pours them into another list under the same rules against repeats. Identifying documents are
 * kept apart in chaves_, because a clash shows only once a second name arrives; chavesEmDoisNomes
 * therefore works it out afresh for each question or message. The order in which owners and
 * documents were first met is the order of the lines.
 */
#include "app/arquivos/Problemas.h"

#include <QSet>

#include "app/naturezas/Natureza.h"
#include "app/nucleo/uGlobalRotinas.h"

namespace arquivos {

// A blank registration gives an owner that ehServidor() denies, which is then filed among the
// registers with an empty name.
Dono Dono::Servidor(const QString& matricula, const QString& nome) {
  Dono d;
  d.matricula = matricula.trimmed();
  d.nome = SemControles(nome).trimmed();
  return d;
}

Dono Dono::Cadastro(const QString& onde) {
  Dono d;
  d.cadastro = onde;
  return d;
}

QString Dono::nomeia() const {
  if (!ehServidor()) return cadastro;
  const QString n = nome.trimmed();
  return n.isEmpty() ? matricula.trimmed() : QStringLiteral("%1 - %2").arg(matricula.trimmed(), n);
}

ListaProblemas::Grupo& ListaProblemas::grupo(Gravidade g) {
  return g == Gravidade::Recusa ? recusas_ : g == Gravidade::Aviso ? avisos_ : fora_;
}

const ListaProblemas::Grupo& ListaProblemas::grupo(Gravidade g) const {
  return g == Gravidade::Recusa ? recusas_ : g == Gravidade::Aviso ? avisos_ : fora_;
}

// Finds the owner's line through porDono, which holds its position in `servidores` or `cadastros`.
// Positions stay right because these lists only grow. The owner is known by nomeia(), so one
// registration noted with two spellings of the name gets two lines.
void ListaProblemas::anota(const Dono& dono, const QString& problema, Gravidade gravidade) {
  if (problema.isEmpty()) return;
  Grupo& g = grupo(gravidade);
  // One hash serves both lists, so the letter in front keeps an employee and a register with the
  // same text apart; without it a position could be used in the wrong list.
  const QString chave =
      (dono.ehServidor() ? QStringLiteral("S") : QStringLiteral("C")) + dono.nomeia();
  auto& lista = dono.ehServidor() ? g.servidores : g.cadastros;
  const auto i = g.porDono.constFind(chave);
  if (i == g.porDono.cend()) {
    g.porDono.insert(chave, int(lista.size()));
    lista.append({dono, {problema}});
    return;
  }
  QStringList& problemas = lista[*i].problemas;
  if (!problemas.contains(problema)) problemas << problema;
}

void ListaProblemas::fora(const Dono& dono, const QString& motivo) {
  anota(dono, motivo, Gravidade::Fora);
}

void ListaProblemas::deVarios(const QString& linha, Gravidade gravidade) {
  if (!linha.isEmpty() && !grupo(gravidade).varios.contains(linha))
    grupo(gravidade).varios << linha;
}

namespace {

// The same person's document again (an employee's next line of a file): it tells nothing new.
bool repetida(const std::pair<Chave, Gravidade>& a, const Chave& b, Gravidade g) {
  // `comoGuardado` is not compared: the same digits typed with other punctuation are still the
  // same document.
  return a.second == g && a.first.digitos == b.digitos && a.first.rotulo == b.rotulo &&
         a.first.pessoa == b.pessoa && a.first.dono.matricula == b.dono.matricula &&
         a.first.dono.nome == b.dono.nome && a.first.dono.cadastro == b.dono.cadastro;
}

}  // namespace

// Missing documents are skipped, or everyone without one would be grouped as a single person. Only
// the last entry is checked for a repeat, which keeps this cheap; one from further back is stored
// again and does no harm, as chavesEmDoisNomes counts distinct names.
void ListaProblemas::chave(const Chave& chave, Gravidade gravidade) {
  if (chave.digitos.isEmpty()) return;
  if (!chaves_.isEmpty() && repetida(chaves_.last(), chave, gravidade)) return;
  chaves_.append({chave, gravidade});
}

void ListaProblemas::junta(const ListaProblemas& outra) {
  // A record's list, joined for every record written, is nearly always empty.
  if (outra.semNada()) return;
  for (const Gravidade g : {Gravidade::Recusa, Gravidade::Aviso, Gravidade::Fora}) {
    const Grupo& o = outra.grupo(g);
    // Goes through anota line by line, since the positions in the other list's porDono mean
    // nothing here.
    for (const auto* lista : {&o.cadastros, &o.servidores})
      for (const Linha& l : *lista)
        for (const QString& p : l.problemas)
          anota(l.dono, p, g);
    grupo(g).varios += o.varios;
  }
  // The last heading joined wins; a list without one leaves the current heading alone.
  if (!outra.tituloDeixados_.isEmpty()) tituloDeixados_ = outra.tituloDeixados_;
  for (const auto& [c, g] : outra.chaves_)
    chave(c, g);
}

QStringList ListaProblemas::chavesEmDoisNomes(Gravidade gravidade) const {
  // A record's own list, asked for every record written, holds one document at most.
  if (chaves_.size() < 2) return {};
  // Grouped by document in the order first met; a group is named when its people's names,
  // compared without case, accents or extra blanks, are not one. A blank name is no other
  // person: it is missing, and named as such where the file takes it.
  QStringList ordem;
  // Points into chaves_, which must not change while the groups are in use.
  QHash<QString, QVector<const std::pair<Chave, Gravidade>*>> grupos;
  for (const auto& c : chaves_) {
    // The label is part of the key because a CPF and a PIS both have 11 digits and could coincide.
    const QString k = c.first.rotulo + u'|' + c.first.digitos;
    if (!grupos.contains(k)) ordem << k;
    grupos[k].append(&c);
  }
  QStringList r;
  for (const QString& k : ordem) {
    const auto& g = grupos[k];
    bool recusa = false;
    QSet<QString> nomesComparaveis;
    for (const auto* c : g) {
      if (const QString n = NomeComparavel(c->first.nome()); !n.isEmpty())
        nomesComparaveis.insert(n);
      // One entry that refuses makes the whole group a refusal, so a clash is reported under a
      // single severity: with one Recusa and one Aviso it appears among the refusals and not among
      // the warnings. Asked for Fora, no group matches.
      recusa = recusa || c->second == Gravidade::Recusa;
    }
    if (nomesComparaveis.size() < 2 || (recusa ? Gravidade::Recusa : Gravidade::Aviso) != gravidade)
      continue;
    QStringList nomes;
    // Clashes are judged by nome(), but owners are listed here: two dependants of one employee
    // sharing a CPF show that employee once.
    for (const auto* c : g)
      if (!nomes.contains(c->first.dono.nomeia())) nomes << c->first.dono.nomeia();
    const Chave& c = g.first()->first;
    // All three texts go into one arg() call, so a "%2" typed inside a name is not taken for a
    // placeholder.
    r << QStringLiteral("%1 \"%2\" em nomes diferentes (duas pessoas não têm o mesmo %1): %3")
             .arg(c.rotulo, SemControles(c.comoGuardado).trimmed(),
                  nomes.join(QStringLiteral("; ")));
  }
  return r;
}

// Registers come first, then employees, then the lines of several rows. The employees' heading
// appears only if asked for and there are employees under it.
QStringList ListaProblemas::linhasDe(const Grupo& g, bool comTitulo) const {
  QStringList l;
  for (const Linha& c : g.cadastros)
    l << QStringLiteral("Em \"%1\": %2")
             .arg(c.dono.cadastro, c.problemas.join(QStringLiteral("; ")));
  if (comTitulo && !g.servidores.isEmpty()) l << QStringLiteral("No cadastro do servidor:");
  for (const Linha& s : g.servidores)
    l << QStringLiteral("%1: %2").arg(s.dono.nomeia(), s.problemas.join(QStringLiteral("; ")));
  return l + g.varios;
}

QStringList ListaProblemas::linhas(Gravidade gravidade) const {
  return linhasDe(grupo(gravidade), false) + chavesEmDoisNomes(gravidade);
}

namespace {

// Whether a group has lines: every owner's line holds a problem. Asked of every record
// written, so no line is written out for it.
bool temLinhas(const auto& grupo) {
  return !grupo.cadastros.isEmpty() || !grupo.servidores.isEmpty() || !grupo.varios.isEmpty();
}

}  // namespace

void ListaProblemas::esvazia() {
  if (!semNada()) *this = ListaProblemas();
}

// The heading set by titulaDeixados does not count as something noted, so a list holding only that
// is passed over by junta and left as it is by esvazia.
bool ListaProblemas::semNada() const {
  return !temLinhas(recusas_) && !temLinhas(avisos_) && !temLinhas(fora_) && chaves_.isEmpty();
}

// The cheap test comes first; documents are grouped only when no line already settles the answer.
bool ListaProblemas::temRecusa() const {
  return temLinhas(recusas_) || !chavesEmDoisNomes(Gravidade::Recusa).isEmpty();
}

bool ListaProblemas::temAviso() const {
  return temLinhas(avisos_) || !chavesEmDoisNomes(Gravidade::Aviso).isEmpty();
}

bool ListaProblemas::vazia() const {
  // Two names under one document are never left out.
  return !temRecusa() && !temAviso() && !temLinhas(fora_);
}

QString ListaProblemas::recusa(const QString& arquivo) const {
  const QStringList l = linhasDe(recusas_, true) + chavesEmDoisNomes(Gravidade::Recusa);
  if (l.isEmpty()) return {};
  const QString titulo =
      arquivo.isEmpty()
          ? QStringLiteral("Atenção, arquivo não gerado. Corrija e gere de novo:")
          : QStringLiteral("Atenção, arquivo %1 não gerado. Corrija e gere de novo:").arg(arquivo);
  return (QStringList{titulo} + l).join(u'\n');
}

QString ListaProblemas::avisos() const {
  const QStringList l = linhasDe(avisos_, false) + chavesEmDoisNomes(Gravidade::Aviso);
  if (l.isEmpty()) return {};
  return (QStringList{QStringLiteral(
              "Atenção, o arquivo foi gravado com estes dados como estão no cadastro; corrija-os "
              "e gere o arquivo de novo:")} +
          l)
      .join(u'\n');
}

QString ListaProblemas::deixados(const QString& titulo) const {
  const QStringList l = linhasDe(fora_, false);
  if (l.isEmpty()) return {};
  return (QStringList{titulo} + l).join(u'\n');
}

void ListaProblemas::titulaDeixados(const QString& titulo) {
  tituloDeixados_ = titulo;
}

QString ListaProblemas::pendencias() const {
  QStringList partes{
      deixados(tituloDeixados_.isEmpty() ? QStringLiteral("Servidores que não estão no arquivo:")
                                         : tituloDeixados_),
      avisos()};
  // A part with nothing to say is dropped before joining, so it leaves no blank lines behind.
  partes.removeAll(QString());
  return partes.join(QStringLiteral("\n\n"));
}

}  // namespace arquivos
