#include "imports/planilhas/CelulasPlanilha.h"

namespace importacoes {

QString LetrasColuna(int numero) {
  QString letras;
  while (numero > 0) {
    const int resto = (numero - 1) % 26;
    letras.prepend(QChar(u'A' + resto));
    numero = (numero - 1) / 26;
  }
  return letras;
}

void RecusaCelula(int linha, QStringView coluna, const QString& oque, const QString& texto) {
  throw ErroImportacao(
      QStringLiteral("Atenção, linha %1, coluna %2 da planilha: %3 (\"%4\").\n\nNada foi "
                     "importado.")
          .arg(linha)
          .arg(coluna.toString(), oque, texto));
}

QString ZerosAEsquerda(const QString& texto, int tamanho) {
  return texto.rightJustified(tamanho, QChar(u'0'));
}

QString CodigoDaCelula(const QString& celula, int tamanho, int linha, QStringView coluna,
                       const QString& oque) {
  const QString t = celula.trimmed();
  if (t.size() > tamanho) RecusaCelula(linha, coluna, oque, celula);
  return ZerosAEsquerda(t, tamanho);
}

QDate DataDaCelula(const QString& celula) {
  const QString t = celula.trimmed();
  if (t.isEmpty()) return {};
  QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
  return d;
}

}  // namespace importacoes
