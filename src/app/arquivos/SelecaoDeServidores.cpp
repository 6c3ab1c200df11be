#include "app/arquivos/SelecaoDeServidores.h"

#include <QHash>
#include <QRegularExpression>
#include <memory>

#include "app/dados/Comando.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"

namespace arquivos {

namespace {

// The most keys of a register a condition is asked by.
constexpr qsizetype kChavesNaLista = 1000;

// The places a condition reads.
QStringList LugaresDe(const QString& sql) {
  static const QRegularExpression lugar(QStringLiteral("\\{(\\w+)\\}"));
  QStringList r;
  for (auto i = lugar.globalMatch(sql); i.hasNext();)
    if (const QString l = i.next().captured(1); !r.contains(l)) r << l;
  return r;
}

QString Texto(const bd::Valor& v) {
  return v.nulo() ? QString() : v.texto().trimmed();
}

}  // namespace

QString ComApelidos(QString sql, const Apelidos& apelidos) {
  for (const auto& [lugar, apelido] : apelidos)
    sql.replace(QLatin1Char('{') + lugar + QLatin1Char('}'), apelido);
  static const QRegularExpression sobra(QStringLiteral("\\{(\\w+)\\}"));
  if (const auto m = sobra.match(sql); m.hasMatch())
    throw ErroFolha(QStringLiteral("Seleção de servidores: a instrução não dá apelido a {%1}")
                        .arg(m.captured(1)));
  return sql;
}

QString NasFolhas(const QStringList& folhas) {
  if (folhas.isEmpty()) return {};
  if (folhas.size() == 1) return QStringLiteral(" na folha ") + folhas.first();
  return QStringLiteral(" nas folhas ") +
         folhas.mid(0, folhas.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") +
         folhas.last();
}

Condicao Ativo() {
  return {QStringLiteral("{M}.SITUACAO = 'ATIVO'"),
          {QStringLiteral("{M}.SITUACAO")},
          [](const QVector<bd::Valor>& v) {
            const QString s = Texto(v.value(0));
            return s.isEmpty() ? QStringLiteral("sem situação") : QStringLiteral("situação ") + s;
          }};
}

Condicao Marcado(const QString& coluna, const QString& para) {
  return {QStringLiteral("{S}.%1 = 'S'").arg(coluna),
          {QStringLiteral("{S}.") + coluna},
          [para](const QVector<bd::Valor>& v) {
            const QString marca = Texto(v.value(0));
            return marca.isEmpty() ? QStringLiteral("não marcado ") + para
                                   : QStringLiteral("marcado %1 ").arg(marca) + para;
          },
          false};
}

Condicao DaUnidade() {
  return {QStringLiteral("{C}.CODIGO_UA = :CODIGO_UA AND {C}.CNPJ_UA = :CNPJ_UA"),
          {QStringLiteral("{M}.IDCENTRO")},
          [](const QVector<bd::Valor>& v) {
            const QString centro = Texto(v.value(0));
            return centro.isEmpty()
                       ? QStringLiteral("sem centro de custo")
                       : QStringLiteral("centro de custo %1 sem unidade autônoma").arg(centro);
          },
          true,
          QStringLiteral("TRIM(COALESCE({C}.CODIGO_UA, '')) = '' OR "
                         "TRIM(COALESCE({C}.CNPJ_UA, '')) = ''")};
}

Juncao CentroDoMes() {
  return {QStringLiteral("C"), QStringLiteral("CENTROS"), QStringLiteral("IDCENTRO")};
}

Juncao PlanoDoMes() {
  return {QStringLiteral("P"), QStringLiteral("PCCS"), QStringLiteral("IDPCCS")};
}

Juncao LocacaoDoMes() {
  return {QStringLiteral("L"), QStringLiteral("LOCACOES"), QStringLiteral("IDLOCACAO")};
}

SelecaoDeServidores::SelecaoDeServidores(QVector<Juncao> juncoes, QStringList universo,
                                         QVector<Condicao> condicoes, QString titulo)
    : juncoes_(std::move(juncoes)),
      universo_(std::move(universo)),
      condicoes_(std::move(condicoes)),
      titulo_(std::move(titulo)) {}

QString SelecaoDeServidores::onde(const Apelidos& apelidos) const {
  QStringList partes;
  for (const QString& u : universo_)
    partes << QLatin1Char('(') + ComApelidos(u, apelidos) + QLatin1Char(')');
  for (const Condicao& c : condicoes_)
    partes << QLatin1Char('(') + ComApelidos(c.sql, apelidos) + QLatin1Char(')');
  return partes.join(QStringLiteral(" AND "));
}

namespace {

// The records a condition leaves out, as a column: NULL takes nobody, as in the file's WHERE
// (CASE reads it as not met).
QString FalhaDe(const QStringList& condicoes) {
  return QStringLiteral("CASE WHEN %1 THEN 0 ELSE 1 END")
      .arg(condicoes.join(QStringLiteral(" AND ")));
}

QString EntreParenteses(const QString& sql) {
  return QLatin1Char('(') + sql + QLatin1Char(')');
}

}  // namespace

QString SelecaoDeServidores::ondeComDeixados(const Apelidos& apelidos) const {
  // What every record the query reads meets: the file's universe, and a condition's reach
  // where one fails (a record the file takes meets both).
  QStringList partes;
  for (const QString& u : universo_)
    partes << EntreParenteses(u);
  QStringList todas;
  for (const Condicao& c : condicoes_) {
    todas << EntreParenteses(c.sql);
    if (!c.alcance.isEmpty())
      partes << QStringLiteral("CASE WHEN %1 THEN 1 WHEN %2 THEN 1 ELSE 0 END = 1")
                    .arg(c.sql, c.alcance);
  }
  partes << QStringLiteral("(%1 OR {M}.N_BRUTO > 0)")
                .arg(todas.isEmpty() ? QStringLiteral("1 = 1")
                                     : todas.join(QStringLiteral(" AND ")));
  return ComApelidos(partes.join(QStringLiteral(" AND ")), apelidos);
}

QString SelecaoDeServidores::colunasDosDeixados(const Apelidos& apelidos) const {
  QStringList colunas, todas;
  for (const Condicao& c : condicoes_) {
    todas << EntreParenteses(c.sql);
    colunas << FalhaDe({EntreParenteses(c.sql)});
  }
  colunas.prepend(todas.isEmpty() ? QStringLiteral("0") : FalhaDe(todas));
  for (const Condicao& c : condicoes_)
    colunas += c.valores;
  return ComApelidos(colunas.join(QStringLiteral(", ")), apelidos);
}

int SelecaoDeServidores::quantasColunasDosDeixados() const {
  int n = 1 + int(condicoes_.size());
  for (const Condicao& c : condicoes_)
    n += int(c.valores.size());
  return n;
}

void DeixadosDaSelecao::anota(const Dono& dono, const Periodo& periodo,
                              const QVector<bd::Valor>& colunas) {
  Deixado& d = porMatricula_[dono.matricula];
  d.dono = dono;
  const QString folha = periodo.texto();
  const QVector<Condicao>& condicoes = selecao_.condicoes_;
  const int n = int(condicoes.size());
  int valor = n;
  for (int i = 0; i < n; ++i) {
    const Condicao& c = condicoes[i];
    const QVector<bd::Valor> valores = colunas.mid(valor, c.valores.size());
    valor += int(c.valores.size());
    if (colunas.value(i).inteiro() == 0) continue;
    const QString motivo = c.motivo(valores);
    if (!d.folhas.contains(motivo)) d.motivos << motivo;
    QStringList& folhas = d.folhas[motivo];
    if (c.doMes && !folha.isEmpty() && !folhas.contains(folha)) folhas << folha;
  }
}

void DeixadosDaSelecao::nomeia(ListaProblemas& lista) const {
  if (porMatricula_.empty()) return;
  lista.titulaDeixados(selecao_.titulo_);
  for (const auto& [matricula, d] : porMatricula_)
    for (const QString& m : d.motivos)
      lista.fora(d.dono, m + NasFolhas(d.folhas.value(m)));
}

void SelecaoDeServidores::nomeiaDeixados(bd::Transacao& t, const QVector<Periodo>& periodos,
                                         const bd::Parametros& parametros,
                                         ListaProblemas& lista) const {
  bd::Parametros deles;
  QStringList folhas;
  for (const Periodo& p : periodos) {
    if (!p.valido()) continue;
    const QString n = QString::number(folhas.size());
    folhas << QStringLiteral("({M}.MES = :FOLHA_M%1 AND {M}.ANO = :FOLHA_A%1)").arg(n);
    deles.periodo(p, QStringLiteral("FOLHA_M") + n, QStringLiteral("FOLHA_A") + n);
  }
  if (folhas.isEmpty() || condicoes_.isEmpty()) return;
  const Apelidos apelidos = [this] {
    Apelidos a{{QStringLiteral("S"), QStringLiteral("S")},
               {QStringLiteral("M"), QStringLiteral("M")}};
    for (const Juncao& j : juncoes_)
      a.append({j.lugar, j.lugar});
    return a;
  }();
  const auto comandoCom = [&](const QString& sql) {
    auto cmd = std::make_unique<bd::Comando>(t.conexao(), ComApelidos(sql, apelidos));
    const QStringList usados = cmd->nomesParametros();
    for (const auto& [nome, valor] : parametros.itens() + deles.itens())
      if (usados.contains(nome, Qt::CaseInsensitive)) cmd->definir(nome, valor);
    return cmd;
  };
  const auto juncaoDe = [this](const QString& lugar) -> const Juncao* {
    for (const Juncao& j : juncoes_)
      if (j.lugar == lugar) return &j;
    return nullptr;
  };

  // Each condition is asked first where it costs least, so that only the month records it
  // names are joined to the rest: one of the month record alone on the pass over the period's
  // month records; one of a register joined to it (a cost centre, a plan) on the same pass, by
  // the keys of that register it names no record of, read before; one of the employee's
  // register on a pass over the register. A condition that reads more than one side is asked
  // on the month records joined to everything. A condition that is NULL takes nobody, as in
  // the file's WHERE: CASE reads it as not met.
  const auto falha = [](const QStringList& condicoes) {
    return FalhaDe(condicoes) + QStringLiteral(" = 1");
  };
  QStringList doMes, doServidor, deTudo;
  for (const Condicao& c : condicoes_) {
    const QStringList lugares = LugaresDe(c.sql);
    const QString entre = QLatin1Char('(') + c.sql + QLatin1Char(')');
    const Juncao* j = lugares.size() == 1 ? juncaoDe(lugares.first()) : nullptr;
    if (lugares == QStringList{QStringLiteral("S")}) {
      doServidor << entre;
    } else if (lugares.isEmpty() || lugares == QStringList{QStringLiteral("M")}) {
      doMes << falha({entre});
    } else if (j) {
      // The keys no record is named by: those that meet the condition and, when its reach reads
      // that register alone, those out of its reach (another unit's centres).
      const QStringList doAlcance = LugaresDe(c.alcance);
      const QString naoNomeia =
          !c.alcance.isEmpty() && doAlcance == lugares
              ? QStringLiteral("CASE WHEN %1 THEN 1 WHEN %2 THEN 0 ELSE 1 END = 1")
                    .arg(entre, EntreParenteses(c.alcance))
              : entre;
      const auto cmd = comandoCom(
          QStringLiteral("SELECT {%1}.%2 FROM %3 {%1} WHERE ").arg(j->lugar, j->chave, j->tabela) +
          naoNomeia);
      QVector<bd::Valor> chaves;
      bd::Cursor k = cmd->abrir(t);
      while (k.proximo())
        chaves << k.valor(0);
      // A list the engine would refuse to take whole (it takes 1,500 values) is asked of the
      // month records joined to the register instead.
      if (chaves.size() > kChavesNaLista) {
        deTudo << entre;
        continue;
      }
      QStringList nomes;
      for (const bd::Valor& chave : chaves) {
        nomes << QStringLiteral(":CHAVE%1").arg(deles.itens().size());
        deles(nomes.last().mid(1), chave);
      }
      doMes << (nomes.isEmpty() ? QStringLiteral("1 = 1")
                                : QStringLiteral("COALESCE({M}.%1, '') NOT IN (%2)")
                                      .arg(j->chave, nomes.join(QStringLiteral(", "))));
    } else {
      deTudo << entre;
    }
  }

  QStringList escopo{QStringLiteral("{M}.N_BRUTO > 0")};
  for (const QString& u : universo_)
    escopo << EntreParenteses(u);
  for (const Condicao& c : condicoes_)
    if (!c.alcance.isEmpty())
      escopo << QStringLiteral("CASE WHEN %1 THEN 1 WHEN %2 THEN 1 ELSE 0 END = 1")
                    .arg(c.sql, c.alcance);
  QString juntas;
  for (const Juncao& j : juncoes_)
    juntas +=
        QStringLiteral(" LEFT JOIN %1 {%2} ON {%2}.%3 = {M}.%3").arg(j.tabela, j.lugar, j.chave);
  const QString select = QStringLiteral("SELECT {M}.IDSERVIDOR, {S}.SERVIDOR, {M}.MES, {M}.ANO, ") +
                         colunasDosDeixados(apelidos);
  const QString dasFolhas =
      QLatin1Char('(') + folhas.join(QStringLiteral(" OR ")) + QLatin1Char(')');
  const QString doEscopo = escopo.join(QStringLiteral(" AND "));
  const QString dosMeses = select + QStringLiteral(" FROM MENSAL {M}") + juntas +
                           QStringLiteral(
                               " LEFT JOIN SERVIDORES {S} ON {S}.IDSERVIDOR = "
                               "{M}.IDSERVIDOR WHERE ") +
                           dasFolhas + QStringLiteral(" AND ");
  // A record left out on two sides comes once (UNION).
  QStringList partes;
  if (!doMes.isEmpty())
    partes << dosMeses + QLatin1Char('(') + doMes.join(QStringLiteral(" OR ")) +
                  QStringLiteral(") AND ") + doEscopo;
  if (!deTudo.isEmpty()) partes << dosMeses + falha(deTudo) + QStringLiteral(" AND ") + doEscopo;
  if (!doServidor.isEmpty())
    partes << select +
                  QStringLiteral(
                      " FROM SERVIDORES {S} LEFT JOIN MENSAL {M} ON {M}.IDSERVIDOR = "
                      "{S}.IDSERVIDOR AND ") +
                  dasFolhas + juntas + QStringLiteral(" WHERE ") + falha(doServidor) +
                  QStringLiteral(" AND ") + doEscopo;
  const auto cmd =
      comandoCom(partes.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1, 4, 3"));
  bd::Cursor c = cmd->abrir(t);
  DeixadosDaSelecao deixados(*this);
  while (c.proximo())
    deixados.deixa(c, 4, [&c] {
      return std::pair(Dono::Servidor(c.texto(0), c.texto(1)),
                       Periodo::LeCampos(c.texto(2), c.texto(3)));
    });
  deixados.nomeia(lista);
}

}  // namespace arquivos
