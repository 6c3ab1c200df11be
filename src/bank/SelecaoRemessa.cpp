#include "bank/SelecaoRemessa.h"

#include <QStringList>
#include "app/dados/Conexao.h"

#include "app/dados/Transacao.h"

namespace remessa {

namespace {

const char* const kColunas =
    "SELECT A.IDSERVIDOR AS COD_FUNCIONARIO, A.MES, A.ANO, A.N_BRUTO AS BRUTO, "
    "A.N_DESCONTOS AS DESCONTOS, A.N_LIQUIDO AS LIQUIDO, B.SERVIDOR AS NOME, B.BANCO_AGENCIA, "
    "B.BANCO_AGENCIA_DIGITO, B.BANCO_CONTA, B.BANCO_CONTA_DIGITO, B.BANCO_OPERACAO, B.CPF ";

// The employees paid in the period at the agreement's bank, with or without an account.
const char* const kPagos =
    "FROM MENSAL A LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR "
    "WHERE A.MES = :MES AND A.ANO = :ANO AND A.N_LIQUIDO > 0 AND A.SITUACAO = 'ATIVO' "
    "AND B.IDBANCO = :IDBANCO";

// An agency or account that is null, empty, blank or zeros only (any length) is no account.
const char* const kSemConta =
    "(COALESCE(TRIM(LEADING '0' FROM TRIM(B.BANCO_AGENCIA)), '') = '' "
    "OR COALESCE(TRIM(LEADING '0' FROM TRIM(B.BANCO_CONTA)), '') = '')";

QString clausula(TipoFiltro tipo) {
  switch (tipo) {
    case TipoFiltro::Nenhum:
      return {};
    case TipoFiltro::Centro:
      return QStringLiteral(" AND A.IDCENTRO = :FILTRO");
    case TipoFiltro::Locacao:
      return QStringLiteral(" AND A.IDLOCACAO = :FILTRO");
    case TipoFiltro::Servidor:
      return QStringLiteral(" AND A.IDSERVIDOR = :FILTRO");
    case TipoFiltro::Grupo:
      return QStringLiteral(
          " AND A.IDSERVIDOR IN (SELECT X.IDSERVIDOR FROM GRUPOSSERVIDORES X "
          "WHERE X.IDGRUPO = :FILTRO)");
  }
  return {};
}

}  // namespace

QString SqlSelecao(TipoFiltro tipo, bool ordenadaPorNome) {
  QString sql = QString::fromLatin1(kColunas) + QString::fromLatin1(kPagos) +
                QStringLiteral(" AND NOT ") + QString::fromLatin1(kSemConta) + clausula(tipo);
  if (ordenadaPorNome) sql += QStringLiteral(" ORDER BY B.SERVIDOR");
  return sql;
}

QString ChaveBancoServidor(const QString& bancoConvenio) {
  return QStringLiteral("00") + bancoConvenio;
}

bd::Parametros ParametrosSelecao(const QString& mes, const QString& ano,
                                 const QString& bancoConvenio, const FiltroSelecao& filtro) {
  bd::Parametros p{{QStringLiteral("MES"), mes},
                   {QStringLiteral("ANO"), ano},
                   {QStringLiteral("IDBANCO"), ChaveBancoServidor(bancoConvenio)}};
  if (filtro.tipo != TipoFiltro::Nenhum) p(QStringLiteral("FILTRO"), filtro.codigo);
  return p;
}

bd::Linhas CarregaSelecao(bd::Conexao& conexao, const QString& mes, const QString& ano,
                          const QString& bancoConvenio, const FiltroSelecao& filtro,
                          bool ordenadaPorNome) {
  bd::Transacao t(conexao);
  return t.consultar(SqlSelecao(filtro.tipo, ordenadaPorNome),
                     ParametrosSelecao(mes, ano, bancoConvenio, filtro));
}

bd::Linhas CarregaSemConta(bd::Conexao& conexao, const QString& mes, const QString& ano,
                           const QString& bancoConvenio, const FiltroSelecao& filtro) {
  bd::Transacao t(conexao);
  return t.consultar(QStringLiteral("SELECT A.IDSERVIDOR AS COD_FUNCIONARIO, B.SERVIDOR AS NOME ") +
                         QString::fromLatin1(kPagos) + QStringLiteral(" AND ") +
                         QString::fromLatin1(kSemConta) + clausula(filtro.tipo) +
                         QStringLiteral(" ORDER BY A.IDSERVIDOR"),
                     ParametrosSelecao(mes, ano, bancoConvenio, filtro));
}

QString MensagemSemConta(const bd::Linhas& semConta) {
  if (semConta.isEmpty()) return {};
  QStringList nomes;
  for (const bd::Linha& l : semConta)
    nomes << l[QStringLiteral("COD_FUNCIONARIO")].texto().trimmed() + QStringLiteral(" - ") +
                 l[QStringLiteral("NOME")].texto().trimmed();
  return QStringLiteral(
             "Servidores fora do arquivo por não terem agência ou conta bancária informada:\n") +
         nomes.join(u'\n');
}

QString RotuloFiltro(const FiltroSelecao& filtro, const QString& nome, const bd::Linhas& selecao) {
  const auto comNome = [&](const QString& prefixo) {
    return prefixo + filtro.codigo + QStringLiteral(" - ") + nome;
  };
  switch (filtro.tipo) {
    case TipoFiltro::Nenhum:
      break;
    case TipoFiltro::Centro:
      return comNome(QStringLiteral("1 - Centro de Custo : "));
    case TipoFiltro::Locacao:
      return comNome(QStringLiteral("2 - Locação : "));
    case TipoFiltro::Servidor: {
      const auto coluna = [&](const QString& c) {
        return selecao.isEmpty() ? QString() : selecao.first()[c].texto();
      };
      return QStringLiteral("3 - Matricula : ") + coluna(QStringLiteral("COD_FUNCIONARIO")) +
             QStringLiteral(" - ") + coluna(QStringLiteral("NOME")) + QStringLiteral(" - ") +
             coluna(QStringLiteral("CPF"));
    }
    case TipoFiltro::Grupo:
      return comNome(QStringLiteral("4 - Grupo de Servidores : "));
  }
  return QStringLiteral("Filtro");
}

}  // namespace remessa
