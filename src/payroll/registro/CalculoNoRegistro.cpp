#include "payroll/registro/CalculoNoRegistro.h"

#include <QSet>

#include "app/nucleo/udmPrincipal.h"
#include "employees/CalculoServidor.h"
#include "employees/udmServidores.h"
#include "payroll/Calculo.h"
#include "payroll/ContextoBanco.h"
#include "payroll/Motor.h"
#include "registers/ConjuntoCadastro.h"

namespace calculo {

namespace {

bool marcado(const cad::Conjunto& c, const char* coluna) {
  return c.texto(QString::fromLatin1(coluna)) == u"S";
}

bd::Decimal decimal(const bd::Valor& v, int escala) {
  return v.nulo() ? bd::Decimal{0, escala} : v.decimal();
}

Lancamento lancamentoDa(const cad::Conjunto& c, int i) {
  auto v = [&](const char* coluna) { return c.valor(i, QString::fromLatin1(coluna)); };
  Lancamento x;
  x.evento = v("IDEVENTO").texto();
  x.automatica = v("AUTOMATICA").texto();
  x.tipo = v("TIPO").texto();
  x.referencia = v("REFERENCIA").texto();
  x.valor = v("N_VALOR").dinheiro();
  x.prazo = int(v("I_PRAZO").inteiro());
  x.prazoTotal = int(v("I_PRAZOT").inteiro());
  x.prioridade = int(v("PRIORIDADE").inteiro());
  x.data = v("D_DATA").data();
  x.baseEspecial = v("N_BASEESPECIAL").dinheiro();
  x.base = v("N_BASE").dinheiro();
  x.baseFixa = v("N_BASEFIXA").dinheiro();
  x.desconto = v("N_DESCONTO").dinheiro();
  x.saldo = v("N_SALDO").dinheiro();
  x.valorPatronal = v("N_VALORPATRONAL").dinheiro();
  x.percentual = decimal(v("N_PERCENTUAL"), -2);
  x.anos = int(v("I_ANOS").inteiro());
  x.dias = int(v("I_DIAS").inteiro());
  x.depIn = int(v("I_DEP_IN").inteiro());
  x.depRp = int(v("I_DEP_RP").inteiro());
  x.depIr = int(v("I_DEP_IR").inteiro());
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
  Mensal& m = f.mensal;
  m.idFuncao = mc.texto(QStringLiteral("IDFUNCAO"));
  m.idPccs = mc.texto(QStringLiteral("IDPCCS"));
  m.descontaIrrf = marcado(mc, "DESCONTA_IRRF");
  m.descontaInss = marcado(mc, "DESCONTA_INSS");
  m.descontaRpps = marcado(mc, "DESCONTA_RPPS");
  m.anuenio = marcado(mc, "LANCA_ANUENIO");
  m.trienio = marcado(mc, "LANCA_TRIENIO");
  m.quinquenio = marcado(mc, "LANCA_QUINQUENIO");
  m.decenio = marcado(mc, "LANCA_DECENIO");
  m.lancaSalario = marcado(mc, "LANCA_SALARIO");
  m.lancaFuncao = marcado(mc, "LANCA_FUNCAO");
  m.decimoAniversario = marcado(mc, "DECIMO_ANIV");
  m.faltas = decimal(mc.valor(QStringLiteral("N_FALTAS")), -2);
  m.situacao = mc.texto(QStringLiteral("SITUACAO"));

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
    for (int i = 0; i < p.quantidade(); ++i)
      destino->append({p.valor(i, QStringLiteral("MOVIMENTO")).texto(),
                       p.valor(i, QStringLiteral("D_AFASTAMENTO")).data(),
                       p.valor(i, QStringLiteral("D_RETORNO")).data()});
  }
  return f;
}

// The calculated entry into the current row of the entries (being inserted or edited).
void poeLancamento(cad::Conjunto& c, const Lancamento& x) {
  auto d = [&](const char* coluna, const bd::Valor& v) {
    c.definirDireto(QString::fromLatin1(coluna), v);
  };
  d("AUTOMATICA", x.automatica);
  d("TIPO", x.tipo);
  d("REFERENCIA", x.referencia);
  d("N_VALOR", x.valor);
  d("I_PRAZO", x.prazo);
  d("I_PRAZOT", x.prazoTotal);
  d("PRIORIDADE", x.prioridade);
  d("D_DATA", x.data);
  d("N_BASEESPECIAL", x.baseEspecial);
  d("N_BASE", x.base);
  d("N_BASEFIXA", x.baseFixa);
  d("N_DESCONTO", x.desconto);
  d("N_SALDO", x.saldo);
  d("N_VALORPATRONAL", x.valorPatronal);
  d("N_PERCENTUAL", x.percentual);
  d("I_ANOS", x.anos);
  d("I_DIAS", x.dias);
  d("I_DEP_IN", x.depIn);
  d("I_DEP_RP", x.depRp);
  d("I_DEP_IR", x.depIr);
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
  auto d = [&](const char* coluna, const bd::Valor& v) {
    mc.definirDireto(QString::fromLatin1(coluna), v);
  };
  d("SITUACAO", m.situacao);
  d("N_INSS_ALIQUOTA", m.inssAliquota);
  d("N_RPPS_ALIQUOTA", m.rppsAliquota);
  d("N_INSS_ACIMA", m.inssAcima);
  d("N_RPPS_ACIMA", m.rppsAcima);
  d("N_BRUTO", m.bruto);
  d("N_DESCONTOS", m.descontos);
  d("N_LIQUIDO", m.liquido);
  d("I_DIASMATERNIDADE", m.diasMaternidade);
  d("N_VLRMATERNIDADE", m.valorMaternidade);
}

}  // namespace

void CalculaNoRegistro(cad::Conjunto& registro, const srv::PeriodoFolha& periodo) {
  cad::Conjunto* mc = registro.detalhe(srv::kMensal);
  if (!mc || !mc->editando()) return;
  bd::Conexao& con = ConexaoPrincipal();
  const Periodo p = PeriodoDoCalculo(LePeriodo(con, periodo.mes, periodo.ano), periodo.mes,
                                     periodo.ano, periodo.ajustes);
  const std::unique_ptr<ContextoBanco> ctx = ContextoBanco::Carrega(con, periodo.ajustes);
  Ficha f = fichaDo(registro);
  CalculaServidor(f, p, *ctx, FontesDoServidor(con, p, f));
  devolveLancamentos(*registro.detalhe(srv::kFinanceiro), f.lancamentos);
  devolveMensal(*mc, f.mensal);
}

void RegistraCalculoNoRegistro() {
  srv::RegistraCalculoServidor(CalculaNoRegistro);
}

}  // namespace calculo
