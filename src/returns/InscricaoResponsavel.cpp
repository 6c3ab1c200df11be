#include "returns/InscricaoResponsavel.h"

#include <QStringList>

#include "app/arquivos/Especie.h"

namespace retornos {

namespace {

QChar codigo(const QString& tipo) {
  const QString t = arquivos::SemControles(tipo).trimmed();
  return t.isEmpty() ? QChar() : t.front();
}

}  // namespace

std::optional<arquivos::Especie> EspecieDaInscricao(const QString& tipo,
                                                    const QVector<TipoDeInscricao>& tipos) {
  const QChar c = codigo(tipo);
  for (const TipoDeInscricao& t : tipos)
    if (t.codigo == c) return t.especie;
  return std::nullopt;
}

QString CodigoDoTipo(const QString& tipo) {
  const QChar c = codigo(tipo);
  return c.isNull() ? QString() : QString(c);
}

QString ProblemaDoTipo(const QString& tipo, const QVector<TipoDeInscricao>& tipos) {
  const QString rotulo = QStringLiteral("Tipo de inscrição do responsável");
  if (codigo(tipo).isNull()) return arquivos::NaoInformado(rotulo);
  if (EspecieDaInscricao(tipo, tipos)) return {};
  QStringList nomes;
  for (const TipoDeInscricao& t : tipos)
    nomes << QStringLiteral("%1 - %2").arg(t.codigo).arg(arquivos::Rotulo(t.especie));
  const QString ultimo = nomes.takeLast();
  return QStringLiteral("%1 \"%2\" não é %3 ou %4")
      .arg(rotulo, arquivos::SemControles(tipo).trimmed(), nomes.join(QStringLiteral(", ")),
           ultimo);
}

LeiautesDaInscricao::LeiautesDaInscricao(
    const std::function<arquivos::Layout(arquivos::Especie)>& novo)
    : cnpj_(novo(arquivos::Especie::Cnpj)),
      cei_(novo(arquivos::Especie::Cei)),
      cpf_(novo(arquivos::Especie::Cpf)),
      outro_(novo(arquivos::Especie::Nenhuma)) {}

const arquivos::Layout& LeiautesDaInscricao::de(arquivos::Especie especie) const {
  switch (especie) {
    case arquivos::Especie::Cnpj:
      return cnpj_;
    case arquivos::Especie::Cei:
      return cei_;
    case arquivos::Especie::Cpf:
      return cpf_;
    default:
      return outro_;
  }
}

QVector<const arquivos::Layout*> LeiautesDaInscricao::comEspecie() const {
  return {&cnpj_, &cei_, &cpf_};
}

}  // namespace retornos
