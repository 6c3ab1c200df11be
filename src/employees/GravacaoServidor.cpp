#include "employees/GravacaoServidor.h"

#include <QStringList>
#include <cmath>

#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
#include "employees/LogServidores.h"
#include "employees/udmServidores.h"
#include "registers/ConjuntoCadastro.h"
#include "rules/ReservaFolha.h"
#include "rules/TravaServidor.h"

namespace srv {

namespace {

bool numerico(const bd::Valor& v) {
  using T = bd::Valor::Tipo;
  return v.tipo() == T::Inteiro || v.tipo() == T::Decimal || v.tipo() == T::Real;
}

// Two numbers as the column holds them: exact decimals at the finer scale, a double rounded
// to the scale of the exact one.
bool mesmoNumero(const bd::Valor& a, const bd::Valor& b) {
  using T = bd::Valor::Tipo;
  if (a.tipo() == T::Real && b.tipo() == T::Real) return a.real() == b.real();
  if (a.tipo() == T::Real) return mesmoNumero(b, a);
  const bd::Decimal x = a.decimal();
  if (b.tipo() == T::Real) return std::llround(b.real() * std::pow(10.0L, -x.escala)) == x.mantissa;
  const bd::Decimal y = b.decimal();
  const int escala = std::min(x.escala, y.escala);
  __int128 mx = x.mantissa, my = y.mantissa;
  for (int e = x.escala; e > escala; --e)
    mx *= 10;
  for (int e = y.escala; e > escala; --e)
    my *= 10;
  return mx == my;
}

QString semBrancosAoFim(const QString& t) {
  qsizetype n = t.size();
  while (n > 0 && t[n - 1] == u' ')
    --n;
  return t.left(n);
}

// What is stored against what the record holds as stored: the same value, whatever its
// representation (a CHAR's padding, a decimal's scale).
bool mesmoValor(const bd::Valor& a, const bd::Valor& b) {
  if (a.nulo() || b.nulo()) return a.nulo() == b.nulo();
  if (a == b) return true;
  if (numerico(a) && numerico(b)) return mesmoNumero(a, b);
  return semBrancosAoFim(a.texto()) == semBrancosAoFim(b.texto());
}

// Whether a run holds the period now: then it is the run that stores the employee.
bool emCalculo(bd::Conexao& con, const QString& mes, const QString& ano) {
  try {
    const regras::ReservaFolha reserva(con, mes, ano);
    return false;
  } catch (const regras::FolhaEmUso&) {
    return true;
  } catch (const bd::ErroBanco& e) {
    RegistraFalha(lcServidores, QStringLiteral("Situação da folha %1/%2").arg(mes, ano), e);
    return false;
  }
}

}  // namespace

void TravaMensalDoRegistro(bd::Transacao& t, const cad::Conjunto& registro) {
  const cad::Conjunto* m = registro.detalhe(kMensal);
  if (!m || m->atual() < 0) return;
  const QString servidor = m->valorGuardado(QStringLiteral("IDSERVIDOR")).texto();
  if (servidor.isEmpty()) return;
  const QString mes = m->valorGuardado(QStringLiteral("MES")).texto();
  const QString ano = m->valorGuardado(QStringLiteral("ANO")).texto();
  QStringList colunas;
  for (const bd::InfoColuna& c : m->colunas())
    if (m->gravavel(c.nome)) colunas << c.nome;
  const QString sql = regras::SqlTravaMensal(colunas.join(QStringLiteral(", ")));
  const bd::Parametros p{
      {QStringLiteral("S"), servidor}, {QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}};
  // The name as stored, the one the other workstation knows him by.
  const QString nome = registro.valorGuardado(QStringLiteral("SERVIDOR")).texto().trimmed();
  const QString contexto =
      QStringLiteral("Gravação do servidor %1 na folha %2/%3").arg(servidor, mes, ano);
  std::optional<bd::Linha> guardado;
  try {
    guardado = t.primeira(sql, p);
  } catch (const bd::ErroBanco& e) {
    if (!regras::ConflitoDeBloqueio(e)) throw;
    RegistraFalha(lcServidores, contexto, e);
    // The other writer has committed: the row, as it left it, is free now.
    try {
      guardado = t.primeira(sql, p);
    } catch (const bd::ErroBanco& e2) {
      if (!regras::ConflitoDeBloqueio(e2)) throw;
      RegistraFalha(lcServidores, contexto, e2);
      throw cad::RecusaAplicacao(regras::MensagemServidorEmGravacao(
          servidor, nome, emCalculo(t.conexao(), mes, ano), mes, ano));
    }
  }
  // Deleted meanwhile: the apply's update finds no row and fails on its own.
  if (!guardado) return;
  for (qsizetype i = 0; i < colunas.size(); ++i) {
    if (mesmoValor((*guardado)[int(i)], m->valorGuardado(colunas[i]))) continue;
    qCWarning(lcServidores).noquote()
        << contexto + QStringLiteral(
                          ": recusada, a coluna %1 do registro mensal mudou em outra "
                          "estação de trabalho depois que foi lida.")
                          .arg(colunas[i]);
    throw cad::RecusaAplicacao(regras::MensagemServidorAlterado(
        servidor, nome, emCalculo(t.conexao(), mes, ano), mes, ano));
  }
}

}  // namespace srv
