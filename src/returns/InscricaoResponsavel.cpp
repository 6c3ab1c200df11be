#include "returns/InscricaoResponsavel.h"

#include <QStringList>

#include "app/naturezas/Natureza.h"

namespace retornos {

namespace {

QChar codigo(const QString& tipo) {
  const QString t = arquivos::SemControles(tipo).trimmed();
  return t.isEmpty() ? QChar() : t.front();
}

}  // namespace

QString CodigoDoTipo(const QString& tipo) {
  const QChar c = codigo(tipo);
  return c.isNull() ? QString() : QString(c);
}

QString ProblemaDoTipo(const QString& tipo, const QVector<TipoDeInscricao>& tipos) {
  const QString rotulo = QStringLiteral("Tipo de inscrição do responsável");
  if (codigo(tipo).isNull()) return arquivos::NaoInformado(rotulo);
  if (NaturezaDaInscricao(tipo, tipos)) return {};
  QStringList nomes;
  for (const TipoDeInscricao& t : tipos)
    nomes << arquivos::TextoDoTipo(t);
  const QString ultimo = nomes.takeLast();
  return QStringLiteral("%1 \"%2\" não é %3 ou %4")
      .arg(rotulo, arquivos::SemControles(tipo).trimmed(), nomes.join(QStringLiteral(", ")),
           ultimo);
}

LeiautesDaInscricao::LeiautesDaInscricao(
    const std::function<arquivos::Layout(arquivos::Natureza)>& novo)
    : cnpj_(novo(arquivos::Natureza::Cnpj)),
      cei_(novo(arquivos::Natureza::Cei)),
      cpf_(novo(arquivos::Natureza::Cpf)),
      outro_(novo(arquivos::Natureza::Nenhuma)) {}

const arquivos::Layout& LeiautesDaInscricao::de(arquivos::Natureza natureza) const {
  switch (natureza) {
    case arquivos::Natureza::Cnpj:
      return cnpj_;
    case arquivos::Natureza::Cei:
      return cei_;
    case arquivos::Natureza::Cpf:
      return cpf_;
    default:
      return outro_;
  }
}

QVector<const arquivos::Layout*> LeiautesDaInscricao::comNatureza() const {
  return {&cnpj_, &cei_, &cpf_};
}

}  // namespace retornos
