#include "reports/engine/ConjuntoDados.h"

#include <algorithm>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"

namespace rel {

namespace {

const bd::Linha& linhaVazia() {
  static const bd::Linha vazia;
  return vazia;
}

int comparaValores(const bd::Valor& a, const bd::Valor& b) {
  using T = bd::Valor::Tipo;
  if (a.nulo() || b.nulo()) return a.nulo() == b.nulo() ? 0 : (a.nulo() ? -1 : 1);
  const auto numerico = [](T t) { return t == T::Inteiro || t == T::Decimal || t == T::Real; };
  if (numerico(a.tipo()) && numerico(b.tipo())) {
    const long double x = a.real(), y = b.real();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if ((a.tipo() == T::Data || a.tipo() == T::DataHora) &&
      (b.tipo() == T::Data || b.tipo() == T::DataHora)) {
    const QDateTime x = a.dataHora(), y = b.dataHora();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return a.texto().compare(b.texto());
}

}  // namespace

ConjuntoDados::~ConjuntoDados() = default;

void ConjuntoDados::abrir(const bd::Linha* mestre) {
  linhas_ = carregar(mestre);
  pos_ = 0;
  aberto_ = true;
}

void ConjuntoDados::fechar() {
  linhas_.clear();
  pos_ = 0;
  aberto_ = false;
}

const bd::Linha& ConjuntoDados::atual() const {
  if (linhas_.isEmpty()) return linhaVazia();
  return linhas_[pos_];
}

bool ConjuntoDados::primeiro() {
  pos_ = 0;
  return !linhas_.isEmpty();
}

bool ConjuntoDados::proximo() {
  if (pos_ + 1 >= linhas_.size()) return false;
  ++pos_;
  return true;
}

void ConjuntoDados::ordena(const QStringList& campos) {
  std::stable_sort(linhas_.begin(), linhas_.end(), [&](const bd::Linha& a, const bd::Linha& b) {
    for (const QString& c : campos) {
      const int r = comparaValores(a.valor(c), b.valor(c));
      if (r != 0) return r < 0;
    }
    return false;
  });
  pos_ = 0;
}

bd::Linhas ConjuntoLinhas::carregar(const bd::Linha* mestre) {
  return gerador_ ? gerador_(mestre) : fixas_;
}

ConjuntoConsulta::ConjuntoConsulta(bd::Conexao& conexao, QString sql) : conexao_(conexao) {
  if (!sql.isEmpty()) defineSql(sql);
}

ConjuntoConsulta::~ConjuntoConsulta() = default;

void ConjuntoConsulta::defineSql(const QString& sql) {
  fechar();
  sql_ = sql;
  comando_ = std::make_unique<bd::Comando>(conexao_, sql_);
  valores_.clear();
}

QStringList ConjuntoConsulta::parametros() const {
  return comando_ ? comando_->nomesParametros() : QStringList();
}

bool ConjuntoConsulta::temParametro(const QString& nome) const {
  for (const QString& p : parametros())
    if (p.compare(nome, Qt::CaseInsensitive) == 0) return true;
  return false;
}

void ConjuntoConsulta::defineParametro(const QString& nome, const bd::Valor& valor) {
  if (!temParametro(nome))
    throw bd::ErroBanco(QStringLiteral("Parâmetro inexistente: %1").arg(nome));
  valores_.insert(nome.toUpper(), valor);
}

void ConjuntoConsulta::defineParametros(const bd::Parametros& valores) {
  for (const auto& [nome, valor] : valores.itens())
    if (temParametro(nome)) valores_.insert(nome.toUpper(), valor);
}

bd::Linhas ConjuntoConsulta::carregar(const bd::Linha* mestre) {
  if (!comando_) throw bd::ErroBanco(QStringLiteral("Consulta sem comando"));
  comando_->limparParametros();
  for (const QString& nome : comando_->nomesParametros()) {
    bd::Valor v = valores_.value(nome.toUpper());
    if (ligadoMestre_ && mestre && mestre->tem(nome)) v = mestre->valor(nome);
    comando_->definir(nome, v);
  }
  bd::Transacao t(conexao_);
  bd::Linhas linhas = comando_->consultar(t);
  t.confirmar();
  return linhas;
}

bd::Linhas LinhasDe(const QStringList& colunas, const QVector<QVector<bd::Valor>>& valores) {
  const auto cols = std::make_shared<const bd::Colunas>(colunas);
  bd::Linhas r;
  r.reserve(valores.size());
  for (const auto& v : valores) {
    QVector<bd::Valor> linha = v;
    linha.resize(colunas.size());
    r.append(bd::Linha(cols, std::move(linha)));
  }
  return r;
}

}  // namespace rel
