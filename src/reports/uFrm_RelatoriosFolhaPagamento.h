#pragma once

#include <memory>

#include "reports/uFrm_Relatorio.h"

// The payroll list ("Folha de Pagamento") of a period: one line per active employee with a
// positive net (gross, deductions, net, number and name, and room for the signature), the
// lines alternating cl3DLight and white, then the number of employees and the three totals.
// The members differ in the bank account they keep (any, with an account, without one: null
// or twelve zeros) and in their scope (the whole period sorted by name, or a range of cost
// centres or work places, each of them on pages of its own titled with its code and name,
// its totals right after its last employee).
class TFrm_FolhaPagamento : public TFrm_Relatorio {
 public:
  enum class Escopo { Geral, CentroCusto, Locacao };
  enum class Conta { Todas, ComConta, SemConta };

  TFrm_FolhaPagamento(bd::Conexao& conexao, Escopo escopo, Conta conta);

  // The report's rows (cdsDados, also named cdsTotal).
  rel::ConjuntoConsulta& cdsTotal;
  // The closing of a group, printed before the first employee of the next one (grouped
  // members only).
  rel::Grupo* QRGroup1 = nullptr;
  rel::Controle *T1 = nullptr, *T2 = nullptr, *T3 = nullptr, *RegistrosGrupo = nullptr;
  rel::Controle *TT1 = nullptr, *TT2 = nullptr, *TT3 = nullptr, *Registros2 = nullptr;

  // The dialogs' opener steps: the period (and the range, first and last code as typed),
  // the order, the body record and the header labels.
  void Abre(const Periodo& periodo, const QString& um = {}, const QString& dois = {});

  void QR_RelatorioBeforePrint() override;
  void PageHeaderBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;
  void DetailBand1AfterPrint(rel::Banda& banda, bool impressa) override;

 private:
  void grupoAntes();
  QString tituloDaPagina() const;

  Escopo escopo_;
  Conta conta_;
  // The current group (the whole list when there are no groups).
  int quantidade_ = 0;
  Dinheiro bruto_, descontos_, liquido_;
  bool faixa_ = true;  // the next line takes cl3DLight
};

// Month/year dialog: the whole period.
class TFrm_FolhaPagamentoGeral : public TFrm_FolhaPagamento {
 public:
  explicit TFrm_FolhaPagamentoGeral(bd::Conexao& c)
      : TFrm_FolhaPagamento(c, Escopo::Geral, Conta::Todas) {}
};
class TFrm_FolhaPagamentoGeralComConta : public TFrm_FolhaPagamento {
 public:
  explicit TFrm_FolhaPagamentoGeralComConta(bd::Conexao& c)
      : TFrm_FolhaPagamento(c, Escopo::Geral, Conta::ComConta) {}
};
class TFrm_FolhaPagamentoGeralSemConta : public TFrm_FolhaPagamento {
 public:
  explicit TFrm_FolhaPagamentoGeralSemConta(bd::Conexao& c)
      : TFrm_FolhaPagamento(c, Escopo::Geral, Conta::SemConta) {}
};
// Cost-centre (and bond) dialog: a range of cost centres.
class TFrm_FolhaPagamentoCentros : public TFrm_FolhaPagamento {
 public:
  explicit TFrm_FolhaPagamentoCentros(bd::Conexao& c)
      : TFrm_FolhaPagamento(c, Escopo::CentroCusto, Conta::Todas) {}
};
class TFrm_FolhaPagamentoCentrosComConta : public TFrm_FolhaPagamento {
 public:
  explicit TFrm_FolhaPagamentoCentrosComConta(bd::Conexao& c)
      : TFrm_FolhaPagamento(c, Escopo::CentroCusto, Conta::ComConta) {}
};
class TFrm_FolhaPagamentoCentrosSemConta : public TFrm_FolhaPagamento {
 public:
  explicit TFrm_FolhaPagamentoCentrosSemConta(bd::Conexao& c)
      : TFrm_FolhaPagamento(c, Escopo::CentroCusto, Conta::SemConta) {}
};
// Work-place dialog: a range of work places.
class TFrm_FolhaPagamentoLocacoes : public TFrm_FolhaPagamento {
 public:
  explicit TFrm_FolhaPagamentoLocacoes(bd::Conexao& c)
      : TFrm_FolhaPagamento(c, Escopo::Locacao, Conta::Todas) {}
};
class TFrm_FolhaPagamentoLocacoesComConta : public TFrm_FolhaPagamento {
 public:
  explicit TFrm_FolhaPagamentoLocacoesComConta(bd::Conexao& c)
      : TFrm_FolhaPagamento(c, Escopo::Locacao, Conta::ComConta) {}
};
class TFrm_FolhaPagamentoLocacoesSemConta : public TFrm_FolhaPagamento {
 public:
  explicit TFrm_FolhaPagamentoLocacoesSemConta(bd::Conexao& c)
      : TFrm_FolhaPagamento(c, Escopo::Locacao, Conta::SemConta) {}
};

// The member of that form number (22, 30, 31, 37, 44, 45, 46, 47, 48); null for another.
std::unique_ptr<TFrm_FolhaPagamento> CriaFolhaPagamento(int numero, bd::Conexao& conexao);
