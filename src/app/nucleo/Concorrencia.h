#pragma once

#include <QString>
#include <exception>
#include <optional>

namespace bd {
class ErroBanco;
class Transacao;
}  // namespace bd

// Several workstations share a database: what holds a payroll period or an employee's rows
// while it writes says so on the transactions that hold them (bd::Transacao::
// declararTrabalho), so that a workstation refused, or kept waiting until its bounded wait
// ran out, is told which work it met: the run, an import, a tool, another clerk. Every
// conflict the clerk is told of is worded here.
enum class Trabalho {
  Calculo,
  Geracao,
  ExclusaoFolha,
  ExclusaoEvento,
  ImportacaoConsignados,
  PlanilhaMensal,
  PlanilhaServidores,
  ImportacaoExcel,
  MigracaoOutroSistema,
  CopiaBancoAntigo,
  EmpresaNova,
  LancarEvento,
  Propriedades,
  AjustaPccs,
  Reajuste,
  AjustaContaCorrente,
  CadastroServidores,
  Parametros,
  Cadastro,
};

// Says on the transaction, for as long as it lasts, that its connection does this work.
// Throws bd::ErroBanco.
void DeclaraTrabalho(bd::Transacao& t, Trabalho trabalho);

// The work as the clerk names it: "o cálculo da folha", "a importação de consignados", "a
// ferramenta "Propriedades do Servidor"", "outro usuário no cadastro de servidores".
QString NomeDoTrabalho(Trabalho trabalho);

// The work that held the row of a conflict, when it was still holding it as the conflict
// came and had declared itself; none otherwise (it had just committed, or cannot be seen).
std::optional<Trabalho> TrabalhoDoOcupante(const bd::ErroBanco& erro);

// Who held the row of a conflict, after a verb: "pelo cálculo da folha em outra estação de
// trabalho", or "em outra estação de trabalho" when the work is not known.
QString QuemSegura(const bd::ErroBanco& erro);
QString QuemSegura(std::optional<Trabalho> trabalho);

// What the clerk is told, in every window and tool, when what he saves met a row that
// another workstation held (the engine's deadlock, update conflict, lock conflict or lock
// time-out; bd::ErroBanco::conflito()): nothing was saved, what `oQue` names (a masculine
// phrase as the clerk knows it: "o servidor 00000003 - NOME", "este registro") and who holds
// it, or that it was being saved elsewhere at that moment.
QString MensagemDeConflito(const bd::ErroBanco& erro, const QString& oQue);

// The refusal of a save whose rows another workstation stored after they were read here:
// writing them would undo that save without a word.
QString MensagemRegistroAlterado(const QString& oQue);
// The refusal of a save whose row another workstation deleted after it was read here.
QString MensagemRegistroExcluido(const QString& oQue);

// What a window shows for a failure: the conflict in words (MensagemDeConflito of "um dos
// registros") for a database conflict, what the database refused for any other of its
// refusals (the engine's text is the log's), the error's own text otherwise.
QString TextoParaOUsuario(const std::exception& erro);
