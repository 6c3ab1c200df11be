#include "app/nucleo/uIdioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/nucleo/LogNucleo.h"

bool DefineIdiomaPortugues() {
  const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
  QLocale::setDefault(portugues);
  static QTranslator* traducao = nullptr;
  if (traducao) return true;
  auto* t = new QTranslator(QCoreApplication::instance());
  const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!t->load(portugues, QStringLiteral("qtbase"), QStringLiteral("_"), pasta) ||
      !QCoreApplication::installTranslator(t)) {
    qCWarning(lcNucleo).noquote() << "Traduções do Qt para o português não encontradas em" << pasta;
    delete t;
    return false;
  }
  traducao = t;
  return true;
}
