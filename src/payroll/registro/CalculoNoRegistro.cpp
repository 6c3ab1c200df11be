#include "payroll/registro/CalculoNoRegistro.h"

#include <QSet>

#include "app/nucleo/Mensagens.h"
#include "app/nucleo/udmPrincipal.h"
#include "employees/CalculoServidor.h"
#include "employees/udmServidores.h"
#include "payroll/Calculo.h"
#include "payroll/ColunasFicha.h"
#include "payroll/ContextoBanco.h"
#include "payroll/EventosZerados.h"
#include "payroll/Motor.h"
#include "registers/ConjuntoCadastro.h"

namespace calculo {

namespace {

bool marcado(const cad::Conjunto& c, const char* coluna) {
  return c.texto(QString::fromLatin1(coluna)) == u"S";
}

Lancamento lancamentoDa(const cad::Conjunto& c, int i) {
  Lancamento x;
  LeColunas(x, ColunasLancamento(), [&](const QString& coluna) { return c.valor(i, coluna); });
  return x;
}

Ficha fichaDo(const cad::Conjunto& s) {
  Ficha f;
  f.idServidor = s.texto(QStringLiteral("IDSERVIDOR"));
  f.cpf = s.texto(QStringLiteral("CPF"));
  f.admissao = s.valor(QStringLiteral("D_ADMISSAO")).data();
  f.nascimento = s.valor(QStringLiteral("D_NASCIMENTO")).data();
  f.demissao = s.valor(QStringLiteral("D_DEMISSAO")).data();
  f.decimo = marcado(s, "DECIMO");
  f.vinculo = s.texto(QStringLiteral("IDVINCULO"));
  f.vinculoPrincipal = s.texto(QStringLiteral("VINCULO_PRINCIPAL")).trimmed();
  f.origemPensao = s.texto(QStringLiteral("ORIGEM_PENSAO")).trimmed();

  const cad::Conjunto& mc = *s.detalhe(srv::kMensal);
  const auto mensal = [&mc](const QString& coluna) { return mc.valor(coluna); };
  LeColunas(f.mensal, ColunasMensalLidas(), mensal);
  LeColunas(f.mensal, ColunasMensalGravadas(), mensal);

  const cad::Conjunto& fin = *s.detalhe(srv::kFinanceiro);
  for (int i = 0; i < fin.quantidade(); ++i)
    f.lancamentos.append(lancamentoDa(fin, i));
  const cad::Conjunto& dep = *s.detalhe(srv::kDependentes);
  for (int i = 0; i < dep.quantidade(); ++i)
    f.dependentes.append({dep.valor(i, QStringLiteral("PERMANENTE")).texto() == u"S",
                          dep.valor(i, QStringLiteral("D_INSS")).data(),
                          dep.valor(i, QStringLiteral("D_RPPS")).data(),
                          dep.valor(i, QStringLiteral("D_IRRF")).data()});
  for (auto [nivel, destino] :
       {std::pair{srv::kSustado, &f.sustados}, std::pair{srv::kMaternidade, &f.maternidades}}) {
    const cad::Conjunto& p = *s.detalhe(nivel);
    const bool sustado = destino == &f.sustados;
    for (int i = 0; i < p.quantidade(); ++i)
      destino->append(
          {p.valor(i, QStringLiteral("MOVIMENTO")).texto(),
           p.valor(i, QStringLiteral("D_AFASTAMENTO")).data(),
           p.valor(i, QStringLiteral("D_RETORNO")).data(),
           sustado ? p.valor(i, QStringLiteral("MOVIMENTO_SEFIP")).texto() : QString()});
  }
  return f;
}

// The calculated entry into the current row of the entries (being inserted or edited).
void poeLancamento(cad::Conjunto& c, const Lancamento& x) {
  // The event is the row's key, already there.
  ParaCadaColuna(x, ColunasLancamento(), [&](const QString& coluna, const bd::Valor& v) {
    if (coluna != u"IDEVENTO") c.definirDireto(coluna, v);
  });
}

// The calculated entries into the record: rows of events no longer there removed, the
// others changed in place, new ones appended, so the record's apply writes only what changed.
void devolveLancamentos(cad::Conjunto& fin, const QVector<Lancamento>& novos) {
  QHash<QString, const Lancamento*> porEvento;
  for (const Lancamento& x : novos)
    porEvento.insert(x.evento, &x);
  QSet<QString> presentes;
  for (int i = fin.quantidade() - 1; i >= 0; --i) {
    fin.irPara(i);
    const QString e = fin.texto(QStringLiteral("IDEVENTO"));
    const Lancamento* x = porEvento.value(e);
    if (!x || presentes.contains(e)) {
      fin.excluir();
      continue;
    }
    presentes.insert(e);
    if (lancamentoDa(fin, i) == *x) continue;
    fin.alterar();
    poeLancamento(fin, *x);
    fin.postar();
  }
  for (const Lancamento& x : novos) {
    if (presentes.contains(x.evento)) continue;
    fin.novo();
    fin.definir(QStringLiteral("IDEVENTO"), x.evento);  // brings the event's name
    poeLancamento(fin, x);
    fin.postar();
  }
}

void devolveMensal(cad::Conjunto& mc, const Mensal& m) {
  ParaCadaColuna(m, ColunasMensalGravadas(),
                 [&](const QString& coluna, const bd::Valor& v) { mc.definirDireto(coluna, v); });
}

}  // namespace

void CalculaNoRegistro(cad::Conjunto& registro, const srv::PeriodoEAjustes& periodo) {
  cad::Conjunto* mc = registro.detalhe(srv::kMensal);
  if (!mc || !mc->editando()) return;
  bd::Conexao& con = ConexaoPrincipal();
  const Periodo& folha = periodo.periodo;
  const PeriodoDoCalculo p = MontaPeriodoDoCalculo(LePeriodo(con, folha), folha, periodo.ajustes);
  const std::unique_ptr<ContextoBanco> ctx = ContextoBanco::Carrega(con, periodo.ajustes);
  Ficha f = fichaDo(registro);
  const Fontes fontes = FontesDoServidor(con, p, f);
  const Observacoes obs = CalculaServidor(f, p, *ctx, fontes);
  devolveLancamentos(*registro.detalhe(srv::kFinanceiro), f.lancamentos);
  devolveMensal(*mc, f.mensal);
  // What the run's end would say of him, said here too: the clerk sees the salary now, and a
  // contribution or the tax a table's bands left at 0,00.
  const QString nome = registro.texto(QStringLiteral("SERVIDOR"));
  if (obs.referenciaIncerta)
    Atencao(AvisoReferenciasIncertas({{f.idServidor, nome, *obs.referenciaIncerta}}));
  QVector<ZeradoDoServidor> foraDasFaixas;
  for (const EventoZerado& z : EventosZerados(f, p, *ctx, fontes, obs))
    if (z.causa == CausaZero::ForaDaTabela) foraDasFaixas.append({f.idServidor, nome, z});
  for (const QString& a : AvisosZerados(foraDasFaixas))
    Atencao(a);
}

void RegistraCalculoNoRegistro() {
  srv::RegistraCalculoServidor(CalculaNoRegistro);
}

}  // namespace calculo
