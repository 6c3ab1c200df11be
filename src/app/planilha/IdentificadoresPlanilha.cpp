#include "app/planilha/IdentificadoresPlanilha.h"

namespace planilha {

namespace {

// The kind's problem names the value and quotes it whole: the refusal says it as it is, unless
// the cell is longer than a refusal quotes (a line pasted into one cell).
[[noreturn]] void recusa(int linha, const QString& letras, const QString& problema,
                         const QString& texto) {
  if (TrechoDaCelula(texto) != texto) {
    const qsizetype aspas = problema.indexOf(u'"');
    RecusaCelula(linha, letras, (aspas > 0 ? problema.left(aspas) : problema).trimmed(), texto);
  }
  throw ErroImportacao(
      QStringLiteral("Atenção, linha %1, coluna %2 da planilha: %3.\n\nNada foi importado.")
          .arg(linha)
          .arg(letras, problema));
}

}  // namespace

void RecusaCelula(int linha, QStringView coluna, const QString& oque, const QString& texto) {
  throw ErroImportacao(
      QStringLiteral("Atenção, linha %1, coluna %2 da planilha: %3 (\"%4\").\n\nNada foi "
                     "importado.")
          .arg(linha)
          .arg(coluna.toString(), oque, TrechoDaCelula(texto)));
}

arquivos::ParaGuardar IdentificadorDaCelula(const PlanilhaCsv& p, int linha,
                                            const ColunaIdentificador& c, QString* aviso) {
  const QString texto = p.celula(linha, c.letras);
  arquivos::ParaGuardar r = arquivos::ParaOCadastro(
      c.tabela, c.coluna, texto, arquivos::Origem{arquivos::Forma::Celula}, c.rotulo);
  if (aviso) aviso->clear();
  if (r.problema.isEmpty()) return r;
  if (!c.informativa) recusa(linha, c.letras, r.problema, texto);
  if (aviso)
    *aviso = QStringLiteral("Linha %1, coluna %2: %3.").arg(linha).arg(c.letras, r.problema);
  r.valor = TrechoDaCelula(texto.trimmed());
  r.problema.clear();
  return r;
}

ContaDaCelula ContaComDigitoDaCelula(const PlanilhaCsv& p, int linha,
                                     const ColunaIdentificador& c) {
  const QString texto = p.celula(linha, c.letras);
  const arquivos::ComDigito partes = arquivos::SeparaDigito(texto);
  if (partes.digito.isEmpty()) return {};
  const arquivos::Origem origem{arquivos::Forma::Celula, c.letrasBanco.isEmpty()
                                                             ? QString()
                                                             : p.celula(linha, c.letrasBanco)};
  const arquivos::ParaGuardar numero =
      arquivos::ParaOCadastro(c.tabela, c.coluna, partes.numero, origem, c.rotulo);
  const arquivos::ParaGuardar digito = arquivos::ParaOCadastro(
      c.tabela, c.colunaDigito, partes.digito, origem, QStringLiteral("dígito da ") + c.rotulo);
  // Zeros with a digit of zero say nothing, as a blank cell; zeros with another digit are no
  // account the register could hold.
  if (numero.vazio && digito.problema.isEmpty() && digito.valor.count(u'0') == digito.valor.size())
    return {};
  if (numero.vazio) RecusaCelula(linha, c.letras, c.rotulo + QStringLiteral(" inválida"), texto);
  // The kind quotes the part it refuses; the cell is quoted whole after it.
  if (!numero.problema.isEmpty()) RecusaCelula(linha, c.letras, numero.problema, texto);
  if (!digito.problema.isEmpty()) RecusaCelula(linha, c.letras, digito.problema, texto);
  return {numero.valor, digito.valor};
}

}  // namespace planilha
