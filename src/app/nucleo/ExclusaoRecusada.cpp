#include "app/nucleo/ExclusaoRecusada.h"

#include "app/nucleo/uFormatacao.h"

namespace {

const QString kMascaraQuantidade = QStringLiteral("###,##0");

}  // namespace

QStringList TextosDosImpedimentos(const entrada::Impedimentos& impedimentos) {
  QStringList r;
  for (const entrada::Impedimento& i : impedimentos) {
    QString linha = i.texto();
    if (!linha.isEmpty()) linha[0] = linha[0].toUpper();
    r << linha + entrada::QuantasAoTodo(i) + u'.';
  }
  return r;
}

QString MensagemExclusaoRecusada(const QString& aviso, const entrada::Impedimentos& impedimentos) {
  std::int64_t total = 0;
  for (const entrada::Impedimento& i : impedimentos)
    total += i.quantas;
  const QString n = FormataInteiro(kMascaraQuantidade, total);
  QStringList linhas{
      aviso, total == 1
                 ? QStringLiteral("Existe %1 registro vinculado a este cadastro.").arg(n)
                 : QStringLiteral("Existem %1 registros vinculados a este cadastro.").arg(n)};
  linhas << TextosDosImpedimentos(impedimentos);
  return linhas.join(u'\r');
}

QString TextoDaMantida(const entrada::Mantida& m) {
  QString t = m.nomeada;
  if (!t.isEmpty()) t[0] = t[0].toUpper();
  return QStringLiteral("%1 ficou como estava, porque %2.")
      .arg(t, entrada::PredicadosDosImpedimentos(m.quem));
}

QStringList TextosDasMantidas(const QVector<entrada::Mantida>& mantidas) {
  QStringList r;
  for (const entrada::Mantida& m : mantidas)
    r << TextoDaMantida(m);
  return r;
}
