#include "bank/SelecaoRemessa.h"

#include <QStringList>

#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uFormatacao.h"

namespace remessa {

namespace {

const char* const kColunas =
    "SELECT A.IDSERVIDOR AS COD_FUNCIONARIO, A.MES, A.ANO, A.N_BRUTO AS BRUTO, "
    "A.N_DESCONTOS AS DESCONTOS, A.N_LIQUIDO AS LIQUIDO, B.SERVIDOR AS NOME, B.BANCO_AGENCIA, "
    "B.BANCO_AGENCIA_DIGITO, B.BANCO_CONTA, B.BANCO_CONTA_DIGITO, B.BANCO_OPERACAO, B.CPF ";

// The month records of the period, whatever their situation and bank.
const char* const kDoMes =
    "FROM MENSAL A LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR "
    "WHERE A.MES = :MES AND A.ANO = :ANO";
// Those with net pay: the ones a credit file may pay.
const char* const kComLiquido = " AND A.N_LIQUIDO > 0";
// Only an active one is paid by a bank file.
const char* const kAtivo = " AND A.SITUACAO = 'ATIVO'";

// A bank code by its digits: "00001", "001" and "1" are one bank; null, blank or zeros only
// is no bank.
QString digitosBanco(const char* coluna) {
  return QStringLiteral("COALESCE(TRIM(LEADING '0' FROM TRIM(%1)), '')").arg(QLatin1String(coluna));
}

// The active ones at the agreement's bank, with or without an account.
QString pagos() {
  return QString::fromLatin1(kDoMes) + QString::fromLatin1(kComLiquido) +
         QString::fromLatin1(kAtivo) + QStringLiteral(" AND ") + digitosBanco("B.IDBANCO") +
         QStringLiteral(" = :IDBANCO");
}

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
  QString sql = QString::fromLatin1(kColunas) + pagos() + QStringLiteral(" AND NOT ") +
                QString::fromLatin1(kSemConta) + clausula(tipo);
  if (ordenadaPorNome) sql += QStringLiteral(" ORDER BY B.SERVIDOR");
  return sql;
}

QString ChaveBancoServidor(const QString& bancoConvenio) {
  QString d = bancoConvenio.trimmed();
  while (d.startsWith(u'0'))
    d.remove(0, 1);
  // An agreement without a bank code pays nobody: no employee's digits are "-".
  return d.isEmpty() ? QStringLiteral("-") : d;
}

bd::Parametros ParametrosSelecao(const Periodo& periodo, const QString& bancoConvenio,
                                 const FiltroSelecao& filtro) {
  bd::Parametros p =
      bd::Parametros(periodo)(QStringLiteral("IDBANCO"), ChaveBancoServidor(bancoConvenio));
  if (filtro.tipo != TipoFiltro::Nenhum) p(QStringLiteral("FILTRO"), filtro.codigo);
  return p;
}

bd::Linhas CarregaSelecao(bd::Conexao& conexao, const Periodo& periodo,
                          const QString& bancoConvenio, const FiltroSelecao& filtro,
                          bool ordenadaPorNome) {
  bd::Transacao t(conexao);
  return t.consultar(SqlSelecao(filtro.tipo, ordenadaPorNome),
                     ParametrosSelecao(periodo, bancoConvenio, filtro));
}

bd::Linhas CarregaForaDoArquivo(bd::Conexao& conexao, const Periodo& periodo,
                                const QString& bancoConvenio, const FiltroSelecao& filtro) {
  const QString banco = digitosBanco("B.IDBANCO");
  // Why each one is left out, in the order the clerk corrects it: a negative net pay, which
  // no credit can carry, the month record's situation (only an active one is paid, whatever
  // his bank), the bank, the agreement of the bank, the account at the agreement's bank.
  // Another bank's active employee with an agreement is paid by that bank's file; one whose
  // net is zero has nothing to be paid.
  const QString motivo =
      QStringLiteral(
          "CASE WHEN A.N_LIQUIDO < 0 THEN 'L' "
          "WHEN COALESCE(A.SITUACAO, '') <> 'ATIVO' THEN 'S' "
          "WHEN %1 = '' THEN 'B' "
          "WHEN NOT EXISTS (SELECT 1 FROM CONVENIOS C WHERE %2 = %1) THEN 'C' "
          "WHEN %1 = :IDBANCO AND %3 THEN 'A' END")
          .arg(banco, digitosBanco("C.EMPRESA_BANCO_CODIGO"), QString::fromLatin1(kSemConta));
  bd::Transacao t(conexao);
  return t.consultar(
      QStringLiteral("SELECT * FROM (SELECT A.IDSERVIDOR AS COD_FUNCIONARIO, B.SERVIDOR AS NOME, "
                     "B.IDBANCO, A.SITUACAO, A.N_LIQUIDO AS LIQUIDO, ") +
          motivo + QStringLiteral(" AS MOTIVO ") + QString::fromLatin1(kDoMes) +
          QStringLiteral(" AND A.N_LIQUIDO <> 0") + clausula(filtro.tipo) +
          QStringLiteral(") WHERE MOTIVO IS NOT NULL ORDER BY COD_FUNCIONARIO"),
      ParametrosSelecao(periodo, bancoConvenio, filtro));
}

arquivos::ListaProblemas ForaDoArquivo(const bd::Linhas& fora) {
  arquivos::ListaProblemas l;
  for (const bd::Linha& s : fora) {
    const QString motivo = s[QStringLiteral("MOTIVO")].texto();
    QString porque;
    if (motivo == u"L") {
      porque = QStringLiteral("líquido negativo na folha do mês (%1)")
                   .arg(FormataNumero(kMascaraDinheiro, s[QStringLiteral("LIQUIDO")].dinheiro()));
    } else if (motivo == u"S") {
      const QString situacao = s[QStringLiteral("SITUACAO")].texto().trimmed();
      porque = situacao.isEmpty() ? QStringLiteral("sem situação na folha do mês")
                                  : QStringLiteral("situação %1 na folha do mês").arg(situacao);
    } else if (motivo == u"B") {
      porque = QStringLiteral("sem banco informado");
    } else if (motivo == u"C") {
      porque = QStringLiteral("sem convênio para o banco %1")
                   .arg(s[QStringLiteral("IDBANCO")].texto().trimmed());
    } else {
      porque = QStringLiteral("sem agência ou conta bancária informada");
    }
    l.fora(arquivos::Dono::Servidor(s[QStringLiteral("COD_FUNCIONARIO")].texto(),
                                    s[QStringLiteral("NOME")].texto()),
           porque);
  }
  return l;
}

QString MensagemForaDoArquivo(const arquivos::ListaProblemas& problemas) {
  arquivos::ListaProblemas l = problemas;
  l.titulaDeixados(QStringLiteral("Servidores fora do arquivo:"));
  return l.pendencias();
}

QString MensagemForaDoArquivo(const bd::Linhas& fora) {
  return MensagemForaDoArquivo(ForaDoArquivo(fora));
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
