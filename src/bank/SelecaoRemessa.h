#pragma once

#include <QString>

#include "app/arquivos/Problemas.h"
#include "app/dados/Linha.h"
#include "app/dados/Parametros.h"

namespace bd {
class Conexao;
}

// The employees a bank file pays: the month records of the period with positive net pay,
// active ("ATIVO"), whose employee holds an account at the agreement's bank, narrowed by at
// most one filter. One paid in a month record of another situation (DEMITIDO, SUSTADO) is in
// no bank file. An agency or account that is null, empty, blank or zeros only is no account:
// the employee is left out of every bank file. Each of them, and one without a bank or whose
// bank has no agreement, is named to the clerk with why. Bank codes are compared by their
// digits ("00001", "001", "1"). Every bank file and the authorisation listing read these rows,
// with the columns COD_FUNCIONARIO, MES, ANO, BRUTO, DESCONTOS, LIQUIDO, NOME, BANCO_AGENCIA,
// BANCO_AGENCIA_DIGITO, BANCO_CONTA, BANCO_CONTA_DIGITO, BANCO_OPERACAO, CPF.
namespace remessa {

// The number is the one the dialogs show as the first character of their filter caption.
enum class TipoFiltro { Nenhum = 0, Centro = 1, Locacao = 2, Servidor = 3, Grupo = 4 };

struct FiltroSelecao {
  TipoFiltro tipo = TipoFiltro::Nenhum;
  QString codigo;  // cost centre, work place, employee or employee group
};

// The query, with the filter's clause (bound as :FILTRO) and, for the listing, the order
// by name. Values are always bound: :MES, :ANO, :IDBANCO.
QString SqlSelecao(TipoFiltro tipo, bool ordenadaPorNome = false);

// The agreement's bank code as the employees' bank keys are compared with it: its digits
// without the zeros in front ("001" -> "1", as "00001" is taken).
QString ChaveBancoServidor(const QString& bancoConvenio);

bd::Parametros ParametrosSelecao(const Periodo& periodo, const QString& bancoConvenio,
                                 const FiltroSelecao& filtro);

// Reads the selection of `periodo` for the agreement's bank (its three-digit
// code). Throws bd::ErroBanco.
bd::Linhas CarregaSelecao(bd::Conexao& conexao, const Periodo& periodo,
                          const QString& bancoConvenio, const FiltroSelecao& filtro,
                          bool ordenadaPorNome = false);

// The employees of the period and the filter with net pay that no file of this agreement
// pays and no other bank's file would: a month record not "ATIVO" (MOTIVO "S", with SITUACAO),
// without a bank ("B"), at a bank without an agreement ("C", with IDBANCO), or at the
// agreement's bank without an agency or account ("A"); columns COD_FUNCIONARIO, NOME,
// IDBANCO, SITUACAO, MOTIVO, by code. Throws bd::ErroBanco.
bd::Linhas CarregaForaDoArquivo(bd::Conexao& conexao, const Periodo& periodo,
                                const QString& bancoConvenio, const FiltroSelecao& filtro);
// Each of them left out of the file, with why, as a file's list names them.
arquivos::ListaProblemas ForaDoArquivo(const bd::Linhas& fora);
// The end message's lines naming those a list left out, each with why, under "Servidores fora
// do arquivo:", then what the file carries as the register keeps it though wrong (its
// warnings); empty when there is neither.
QString MensagemForaDoArquivo(const arquivos::ListaProblemas& problemas);
QString MensagemForaDoArquivo(const bd::Linhas& fora);

// The dialogs' caption of the filter in force (L_Filtro), whose first character is the
// filter's number ("Filtro" for none): the code and `nome` of the pick; for one employee, the
// code, name and CPF of the selection's first row (empty when it has none).
QString RotuloFiltro(const FiltroSelecao& filtro, const QString& nome, const bd::Linhas& selecao);

}  // namespace remessa
