#pragma once

#include <QDate>
#include <QString>
#include <QVector>
#include <utility>

#include "app/dados/Valor.h"
#include "app/dados/uDinheiro.h"

// What the calculation of one employee reads and writes, in memory: the bond, its month
// record and entries of the period, its dependants and its absence and maternity periods.
// The run over all employees fills it from the database and stores it back; the employee
// register fills it from the record on screen and takes the results back into it.
namespace calculo {

// One entry (FINANCEIRO) of the period.
struct Lancamento {
  QString evento;
  QString automatica;  // "S": belongs to the calculation
  QString tipo;        // "C" credit, "D" debit
  QString referencia;
  Dinheiro valor;
  int prazo = 0, prazoTotal = 0;
  int prioridade = 0;
  QDate data;
  Dinheiro baseEspecial, base, baseFixa, desconto, saldo, valorPatronal;
  bd::Decimal percentual{0, -2};
  int anos = 0, dias = 0, depIn = 0, depRp = 0, depIr = 0;

  bool automatico() const { return automatica == u"S"; }
  friend bool operator==(const Lancamento&, const Lancamento&) = default;
};

struct Dependente {
  bool permanente = false;
  QDate inss, rpps, irrf;
};

// An absence (SUSTADO) or maternity (MATERNIDADE) period.
struct Afastamento {
  Afastamento(QString movimento = {}, QDate inicio = {}, QDate retorno = {},
              QString movimentoSefip = {})
      : movimento(std::move(movimento)),
        inicio(inicio),
        retorno(retorno),
        movimentoSefip(std::move(movimentoSefip)) {}
  QString movimento;
  QDate inicio, retorno;
  QString movimentoSefip;  // an absence's SEFIP movement code, which tells who pays its days
};

// The month record (MENSAL): switches read, situation, rates and totals written.
struct Mensal {
  QString idFuncao, idPccs;
  bool descontaIrrf = false, descontaInss = false, descontaRpps = false;
  bool anuenio = false, trienio = false, quinquenio = false, decenio = false;
  bool lancaSalario = false, lancaFuncao = false, decimoAniversario = false;
  bd::Decimal faltas{0, -2};
  QString situacao;
  // Written by the calculation.
  bd::Decimal inssAliquota{0, -2}, rppsAliquota{0, -2};
  bd::Decimal inssAcima{0, -6}, rppsAcima{0, -6};
  Dinheiro bruto, descontos, liquido, valorMaternidade;
  int diasMaternidade = 0;
  friend bool operator==(const Mensal&, const Mensal&) = default;
};

struct Ficha {
  QString idServidor;
  QString cpf;
  QDate admissao, nascimento, demissao;
  bool decimo = false;  // SERVIDORES.DECIMO
  QString vinculo;      // IDVINCULO
  QString vinculoPrincipal, origemPensao;
  Mensal mensal;
  QVector<Lancamento> lancamentos;
  QVector<Dependente> dependentes;
  QVector<Afastamento> sustados, maternidades;

  bool temPrincipal() const { return !vinculoPrincipal.trimmed().isEmpty(); }
};

}  // namespace calculo
