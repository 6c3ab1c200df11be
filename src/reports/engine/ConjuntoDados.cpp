#include "reports/engine/ConjuntoDados.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
#include "app/dados/uArredondamento.h"
#include "reports/engine/LogMotorRelatorios.h"
#include "reports/engine/Relatorio.h"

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
  if (numerico(a.tipo()) && numerico(b.tipo())) return bd::ComparaNumeros(a, b);
  if ((a.tipo() == T::Data || a.tipo() == T::DataHora) &&
      (b.tipo() == T::Data || b.tipo() == T::DataHora)) {
    return bd::ComparaDatas(a, b);
  }
  return a.texto().compare(b.texto());
}

// A key value as the database's "=" compares it: text without trailing blanks, numbers
// by value, dates and times by their ISO text; nullopt for null.
std::optional<QString> textoChave(const bd::Valor& v) {
  using T = bd::Valor::Tipo;
  switch (v.tipo()) {
    case T::Nulo:
      return std::nullopt;
    case T::Inteiro:
      return QString::number(v.inteiro());
    case T::Decimal:
    case T::Real:
      return QString::number(double(v.real()), 'g', 17);
    case T::Data:
      return v.data().toString(Qt::ISODate);
    case T::Hora:
      return v.hora().toString(Qt::ISODateWithMs);
    case T::DataHora:
      return v.dataHora().toString(Qt::ISODateWithMs);
    default: {
      QString t = v.texto();
      qsizetype n = t.size();
      while (n > 0 && t[n - 1] == u' ')
        --n;
      t.truncate(n);
      return t;
    }
  }
}

// The key of a row over `colunas`; nullopt when a value is null or the row is blank.
std::optional<QString> chaveDe(const bd::Linha& linha, const QStringList& colunas,
                               const char* lado) {
  if (linha.quantidade() == 0) return std::nullopt;
  QString chave;
  bool primeira = true;
  for (const QString& c : colunas) {
    if (!linha.tem(c))
      throw ErroRelatorio(
          QStringLiteral("Coluna da ligação ausente no %1: %2").arg(QLatin1String(lado), c));
    const std::optional<QString> parte = textoChave(linha.valor(c));
    if (!parte) return std::nullopt;
    if (!primeira) chave += QChar(0x1F);
    chave += *parte;
    primeira = false;
  }
  return chave;
}

// Shares the repeated texts of a query's rows (codes, event names, flags): a payslip report
// reads hundreds of thousands of rows that repeat a few hundred texts, and its pages keep
// what they print. Each row is taken as it is fetched, while it is still in the cache. A
// column often repeats the text of the row before (the period, the employee, a flag),
// which is taken without a look-up. A column whose texts hardly ever repeat (names,
// documents, accounts) is looked up no more once that shows: its texts would only fill the
// table.
class CompartilhaTextos {
 public:
  bd::Linha operator()(bd::Linha linha) {
    // The row's values taken out of it, so that changing them copies nothing.
    const std::shared_ptr<const bd::Colunas> colunas = linha.colunas();
    QVector<bd::Valor> valores = linha.valores();
    linha = bd::Linha();
    if (colunas_.size() < size_t(valores.size())) colunas_.resize(size_t(valores.size()));
    for (qsizetype i = 0; i < valores.size(); ++i) {
      if (valores.at(i).tipo() != bd::Valor::Tipo::Texto) continue;
      const QString texto = valores.at(i).texto();
      if (texto.isEmpty()) continue;
      Coluna& coluna = colunas_[size_t(i)];
      QString& anterior = coluna.anterior;
      const QString* igual = nullptr;
      if (anterior == texto) {
        if (anterior.constData() == texto.constData()) continue;  // already shared
        igual = &anterior;
      } else if (coluna.distintos) {
        anterior = texto;
        continue;
      } else {
        const auto [achado, novo] = textos_.insert(texto);
        anterior = *achado;
        ++coluna.procuras;
        if (!novo) ++coluna.achados;
        if (coluna.procuras == kProcurasParaDecidir)
          coluna.distintos = coluna.achados * kFracaoRepetidos < coluna.procuras;
        if (novo) continue;
        igual = &*achado;
      }
      valores[i] = bd::Valor(*igual);
    }
    return bd::Linha(colunas, std::move(valores));
  }

 private:
  // After this many look-ups of a column, fewer than one in kFracaoRepetidos found...
  static constexpr int kProcurasParaDecidir = 256, kFracaoRepetidos = 16;
  struct Coluna {
    QString anterior;
    int procuras = 0, achados = 0;
    bool distintos = false;  // ...marks its texts as distinct: not looked up any more
  };
  std::unordered_set<QString, bd::HashTexto> textos_;
  std::vector<Coluna> colunas_;
};

}  // namespace

ConjuntoDados::~ConjuntoDados() = default;

void ConjuntoDados::abrir(const bd::Linha* mestre) {
  if (ligadoPorChave() && mestre) {
    linhas_.clear();
    // A blank master row (print-if-empty) owns no rows: nothing is read for it.
    if (mestre->quantidade() > 0) {
      if (!fatias_) carregaFatias();
      if (const std::optional<QString> chave = chaveDe(*mestre, chavesMestre_, "mestre")) {
        const auto fatia = fatias_->find(*chave);
        if (fatia != fatias_->end()) {
          linhas_ = fatia->second;
          if (usos_) {
            const auto uso = usos_->find(*chave);
            if (uso != usos_->end() && --uso->second <= 0) fatias_->erase(fatia);
          }
        }
      }
    }
  } else {
    linhas_ = carregar(mestre);
  }
  pos_ = 0;
  aberto_ = true;
}

void ConjuntoDados::fechar() {
  linhas_.clear();
  fatias_.reset();
  usos_.reset();
  pos_ = 0;
  aberto_ = false;
}

void ConjuntoDados::ligaPorChave(const QStringList& colunas, const QStringList& colunasMestre) {
  if (colunas.isEmpty() || (!colunasMestre.isEmpty() && colunasMestre.size() != colunas.size()))
    throw ErroRelatorio(QStringLiteral("Ligação ao mestre mal descrita: %1 / %2")
                            .arg(colunas.join(u','), colunasMestre.join(u',')));
  fechar();
  chaves_ = colunas;
  chavesMestre_ = colunasMestre.isEmpty() ? colunas : colunasMestre;
}

void ConjuntoDados::preveMestres(const bd::Linhas& mestres) {
  if (!ligadoPorChave()) return;
  std::unordered_map<QString, int, bd::HashTexto> usos;
  for (const bd::Linha& m : mestres)
    if (const std::optional<QString> chave = chaveDe(m, chavesMestre_, "mestre")) ++usos[*chave];
  usos_ = std::move(usos);
}

void ConjuntoDados::carregaFatias() {
  std::unordered_map<QString, bd::Linhas, bd::HashTexto> fatias;
  const bd::Linhas todas = carregar(nullptr);
  for (const bd::Linha& l : todas)
    if (const std::optional<QString> chave = chaveDe(l, chaves_, "detalhe"))
      fatias[*chave].append(l);
  fatias_ = std::move(fatias);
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
  herdados_.clear();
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

void ConjuntoConsulta::herdaParametros(const ConjuntoDados& mestre) {
  herdados_.clear();
  if (const auto* m = dynamic_cast<const ConjuntoConsulta*>(&mestre)) {
    // What the master itself inherited goes on down, under what it was given.
    herdados_ = m->herdados_;
    herdados_.insert(m->valores_);
  }
}

bd::Linhas ConjuntoConsulta::carregar(const bd::Linha* mestre) {
  if (!comando_) throw bd::ErroBanco(QStringLiteral("Consulta sem comando"));
  comando_->limparParametros();
  for (const QString& nome : comando_->nomesParametros()) {
    const QString chave = nome.toUpper();
    bd::Valor v = valores_.contains(chave) ? valores_.value(chave) : herdados_.value(chave);
    if (ligadoMestre_ && mestre && mestre->tem(nome)) v = mestre->valor(nome);
    comando_->definir(nome, v);
  }
  ++execucoes_;
  try {
    bd::Transacao t(conexao_);
    bd::Linhas linhas;
    CompartilhaTextos compartilha;
    bd::Cursor cursor = comando_->abrir(t);
    while (cursor.proximo())
      linhas.append(compartilha(cursor.linha()));
    t.confirmar();
    return linhas;
  } catch (const std::exception& e) {
    RegistraFalha(lcMotorRelatorios,
                  QStringLiteral("Consulta de relatório: ") + sql_.simplified().left(300), e);
    throw;
  }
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
