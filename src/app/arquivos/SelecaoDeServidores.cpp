#include "app/arquivos/SelecaoDeServidores.h"

#include <QHash>
#include <QRegularExpression>

#include "app/dados/Comando.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"

namespace arquivos {

namespace {

// The check's own aliases: each place is its letter.
const Apelidos& ApelidosDaVerificacao() {
  static const Apelidos a = [] {
    Apelidos r;
    for (const char* lugar : {"S", "M", "C", "P", "L"})
      r.append({QString::fromLatin1(lugar), QString::fromLatin1(lugar)});
    return r;
  }();
  return a;
}

QString Texto(const bd::Valor& v) {
  return v.nulo() ? QString() : v.texto().trimmed();
}

// The reasons of one employee as they come, each with the periods of his month records it was
// found in; written when his rows end.
class Deixado {
 public:
  void comeca(const Dono& dono) {
    dono_ = dono;
    ordem_.clear();
    folhas_.clear();
  }
  void anota(const QString& motivo, const QString& folha) {
    if (!folhas_.contains(motivo)) ordem_ << motivo;
    QStringList& f = folhas_[motivo];
    if (!folha.isEmpty() && !f.contains(folha)) f << folha;
  }
  void escreve(ListaProblemas& lista) {
    for (const QString& m : ordem_)
      lista.fora(dono_, m + NasFolhas(folhas_.value(m)));
    ordem_.clear();
    folhas_.clear();
  }

 private:
  Dono dono_;
  QStringList ordem_;
  QHash<QString, QStringList> folhas_;
};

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

SelecaoDeServidores::SelecaoDeServidores(QString juncoes, QStringList universo,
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

void SelecaoDeServidores::nomeiaDeixados(bd::Transacao& t, const QVector<Periodo>& periodos,
                                         const bd::Parametros& parametros,
                                         ListaProblemas& lista) const {
  const Apelidos& a = ApelidosDaVerificacao();
  bd::Parametros deles;
  QStringList folhas;
  for (const Periodo& p : periodos) {
    if (!p.valido()) continue;
    const QString n = QString::number(folhas.size());
    folhas << QStringLiteral("({M}.MES = :FOLHA_M%1 AND {M}.ANO = :FOLHA_A%1)").arg(n);
    deles.periodo(p, QStringLiteral("FOLHA_M") + n, QStringLiteral("FOLHA_A") + n);
  }
  if (folhas.isEmpty() || condicoes_.isEmpty()) return;

  // A condition that is NULL takes nobody, as in the file's WHERE: CASE reads it as not met.
  QStringList colunas{QStringLiteral("{S}.IDSERVIDOR"), QStringLiteral("{S}.SERVIDOR"),
                      QStringLiteral("{M}.MES"), QStringLiteral("{M}.ANO")};
  QStringList todas, noAlcance;
  for (const Condicao& c : condicoes_) {
    colunas << QStringLiteral("CASE WHEN %1 THEN 0 ELSE 1 END").arg(c.sql);
    todas << QLatin1Char('(') + c.sql + QLatin1Char(')');
    if (!c.alcance.isEmpty())
      noAlcance << QStringLiteral("CASE WHEN %1 THEN 1 WHEN %2 THEN 1 ELSE 0 END = 1")
                       .arg(c.sql, c.alcance);
  }
  for (const Condicao& c : condicoes_)
    colunas += c.valores;
  QStringList onde{QLatin1Char('(') + folhas.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                   QStringLiteral("{M}.N_BRUTO > 0"),
                   QStringLiteral("CASE WHEN %1 THEN 0 ELSE 1 END = 1")
                       .arg(todas.join(QStringLiteral(" AND ")))};
  for (const QString& u : universo_)
    onde << QLatin1Char('(') + u + QLatin1Char(')');
  onde += noAlcance;
  const QString sql =
      ComApelidos(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM MENSAL {M} JOIN SERVIDORES {S} ON {S}.IDSERVIDOR = "
                                     "{M}.IDSERVIDOR") +
                      juncoes_ + QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND ")) +
                      QStringLiteral(" ORDER BY {S}.IDSERVIDOR, {M}.ANO, {M}.MES"),
                  a);

  bd::Comando cmd(t.conexao(), sql);
  const QStringList usados = cmd.nomesParametros();
  for (const auto& [nome, valor] : parametros.itens() + deles.itens())
    if (usados.contains(nome, Qt::CaseInsensitive)) cmd.definir(nome, valor);
  bd::Cursor c = cmd.abrir(t);
  const int n = int(condicoes_.size());
  ListaProblemas deixados;
  Deixado atual;
  QString id;
  while (c.proximo()) {
    if (const QString este = c.texto(0); este != id) {
      atual.escreve(deixados);
      id = este;
      atual.comeca(Dono::Servidor(este, c.texto(1)));
    }
    const Periodo p = Periodo::LeCampos(c.texto(2), c.texto(3));
    const QString folha = p.valido() ? p.texto() : c.texto(2) + QLatin1Char('/') + c.texto(3);
    int valor = 4 + n;
    for (int i = 0; i < n; ++i) {
      const Condicao& k = condicoes_[i];
      QVector<bd::Valor> valores;
      for (qsizetype j = 0; j < k.valores.size(); ++j)
        valores << c.valor(valor++);
      if (c.inteiro(4 + i) == 1) atual.anota(k.motivo(valores), k.doMes ? folha : QString());
    }
  }
  atual.escreve(deixados);
  if (deixados.vazia()) return;
  lista.titulaDeixados(titulo_);
  lista.junta(deixados);
}

}  // namespace arquivos
