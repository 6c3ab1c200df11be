#include "exports/ContrachequeOnline.h"

#include <QFileInfo>
#include <QHash>

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/arquivos/CpfArquivo.h"
#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uExtenso.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "exports/DocumentosExportacao.h"
#include "exports/TextoExportacao.h"

namespace contracheque {

namespace {

const QString kTabela = QStringLiteral("retornos");
// Between two values of a row.
const QString kSeparador = QStringLiteral("  , ");

// Employees active in the month whose register row publishes the payslip and whose month
// record's cost centre belongs to the unit.
constexpr const char* kSelecao =
    " FROM SERVIDORES A"
    " JOIN MENSAL D ON D.IDSERVIDOR = A.IDSERVIDOR AND D.MES = :MES AND D.ANO = :ANO"
    " LEFT JOIN VINCULO V ON V.IDVINCULO = A.IDVINCULO"
    " LEFT JOIN BANCOS B ON B.IDBANCO = A.IDBANCO"
    " LEFT JOIN LOCACOES L ON L.IDLOCACAO = D.IDLOCACAO"
    " LEFT JOIN CARGOS C ON C.IDCARGO = D.IDCARGO"
    " LEFT JOIN CENTROS H ON H.IDCENTRO = D.IDCENTRO";
constexpr const char* kCondicao =
    " WHERE D.SITUACAO = 'ATIVO' AND A.HOLERITE = 'S'"
    " AND H.CODIGO_UA = :CODIGOUA AND H.CNPJ_UA = :CNPJ";
constexpr const char* kCondicaoCentros =
    " AND D.IDCENTRO IN (:CENTRO1, :CENTRO2, :CENTRO3, :CENTRO4, :CENTRO5, :CENTRO6, :CENTRO7)";
// The payslip lines: entries of the month with an amount above zero.
constexpr const char* kLinhas =
    " JOIN FINANCEIRO F ON F.IDSERVIDOR = A.IDSERVIDOR AND F.MES = D.MES AND F.ANO = D.ANO"
    " AND F.N_VALOR > 0"
    " LEFT JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO";
constexpr const char* kTemLinha =
    " AND EXISTS (SELECT 1 FROM FINANCEIRO G WHERE G.IDSERVIDOR = A.IDSERVIDOR"
    " AND G.MES = D.MES AND G.ANO = D.ANO AND G.N_VALOR > 0)";

QString Condicao(const Pedido& p) {
  QString c = QString::fromLatin1(kCondicao);
  if (p.modelo == Modelo::Centros) c += QString::fromLatin1(kCondicaoCentros);
  return c;
}

QString Ordem(const Pedido& p) {
  return p.modelo == Modelo::Portal ? QStringLiteral(" ORDER BY A.IDSERVIDOR")
                                    : QStringLiteral(" ORDER BY A.SERVIDOR, A.IDSERVIDOR");
}

bd::Parametros Parametros(const Pedido& p) {
  bd::Parametros par{{QStringLiteral("MES"), p.mes},
                     {QStringLiteral("ANO"), p.ano},
                     {QStringLiteral("CODIGOUA"), p.unidade.codigo},
                     {QStringLiteral("CNPJ"), p.unidade.cnpj}};
  if (p.modelo == Modelo::Centros)
    for (int i = 0; i < 7; ++i)
      par(QStringLiteral("CENTRO%1").arg(i + 1),
          i < p.centros.size() ? p.centros.at(i) : QStringLiteral("0000"));
  return par;
}

// The payslip lines of the selected employees, each employee's lines together.
QString SqlDasLinhas(const Pedido& p) {
  return QStringLiteral(
             "SELECT A.IDSERVIDOR, A.CPF, A.RG, A.PISPASEP, A.SERVIDOR, C.CARGO, L.LOCACAO,"
             " A.D_ADMISSAO, V.VINCULO, H.CENTRO, B.BANCO, A.BANCO_AGENCIA, A.BANCO_AGENCIA_DIGITO,"
             " A.BANCO_CONTA, A.BANCO_CONTA_DIGITO, F.IDEVENTO, E.EVENTO, F.AUTOMATICA,"
             " F.REFERENCIA, F.TIPO, F.N_VALOR, E.CONSIGNAVEL, E.DEDUZCONSIG, E.CONSIGNADO") +
         QString::fromLatin1(kSelecao) + QString::fromLatin1(kLinhas) + Condicao(p) + Ordem(p) +
         QStringLiteral(", F.IDEVENTO");
}

QString Juntos(const QString& a, const QString& b) {
  return a + QLatin1Char('-') + b;
}

// The cost centre is left out of the portal when the body's options say so; a body without the
// options table or its row publishes it.
bool TiraCentroDeCusto(bd::Transacao& t) {
  const bd::Valor existe = t.conexao().valor(
      QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'OPCOES'"));
  if (existe.inteiro() == 0) return false;
  const auto linha = t.conexao().primeira(QStringLiteral("SELECT FIRST 1 TIRACCUSTO FROM OPCOES"));
  return linha && linha->valor(0).texto() == QLatin1String("S");
}

// The running values of one employee's payslip.
struct Acumulado {
  int item = 0;
  Dinheiro proventos, descontos, base, consignado;
  Dinheiro liquido() const { return proventos - descontos; }
  Dinheiro margem() const { return Margem(base, consignado); }
};

// Writes the rows of the statement: each row is closed by "," once the next one arrives and
// the last by ";".
class Escritor {
 public:
  explicit Escritor(ConjuntoArquivos& destino) : destino_(destino) {}
  void linha(const QString& texto) { destino_.linha(texto); }
  // The row's values already joined by the separator.
  void registro(const QString& valores) {
    if (!pendente_.isEmpty()) linha(pendente_ + QLatin1Char(','));
    pendente_ = QStringLiteral("( ") + valores + QStringLiteral("  )");
  }
  bool escreveuRegistro() const { return !pendente_.isEmpty(); }
  void termina() {
    if (!pendente_.isEmpty()) linha(pendente_ + QLatin1Char(';'));
  }

 private:
  ConjuntoArquivos& destino_;
  QString pendente_;
};

}  // namespace

Unidade UnidadeDaLinha(const QString& linha) {
  return {linha.mid(7, 2), linha.mid(33, 150), linha.mid(0, 4), linha.mid(12, 18)};
}

QString NomeArquivo(const QString& mes, const QString& ano, const QString& nomeUnidade) {
  return QStringLiteral("script_") + mes + ano + QLatin1Char('_') + SomenteLetras(nomeUnidade) +
         QStringLiteral(".sql");
}

const QStringList& Colunas(Modelo modelo) {
  // The employee's, the event's and the running totals' columns: both models write these
  // values the same way, in this order.
  static const QStringList comuns = {"rg",
                                     "pis_pasep",
                                     "servidor",
                                     "cargo",
                                     "locacao",
                                     "admissao",
                                     "regime",
                                     "centro_custo",
                                     "banco",
                                     "agencia",
                                     "conta",
                                     "rubrica",
                                     "descricao",
                                     "a_i",
                                     "referencia",
                                     "proventos",
                                     "descontos",
                                     "total_proventos",
                                     "total_descontos"};
  static const QStringList geral = QStringList{"cpf", "ano", "mes", "item", "matricula"} + comuns +
                                   QStringList{"total_liquido", "m_consignavel"};
  static const QStringList portal =
      QStringList{"cpf",  "ano",       "mes",    "cnpj",    "codigoua",
                  "item", "matricula", "i_cnpj", "mat_ant", "cpf_a"} +
      comuns + QStringList{"m_consignavel", "total_liquido", "total_extenso", "nome_prefeitura",
                           "topo_linha_01", "topo_linha_02", "ultima",        "obs"};
  return modelo == Modelo::Portal ? portal : geral;
}

QString Texto(const QString& valor) {
  return exportacao::LiteralSql(TiraAcentos(valor));
}

QString Data(const QDate& data) {
  if (!data.isValid()) return QStringLiteral("'//'");
  return QLatin1Char('\'') + data.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char('\'');
}

QString Valor(Dinheiro valor) {
  return valor.textoSimples();
}

QString LinhaDelete(const Pedido& p) {
  QString linha = QStringLiteral("DELETE FROM ") + kTabela + QStringLiteral(" WHERE mes = ") +
                  p.mes + QStringLiteral(" AND ano = ") + p.ano;
  if (p.modelo == Modelo::Portal) {
    linha += QStringLiteral(" AND substring(i_cnpj,1,25) = ") +
             exportacao::LiteralSql(p.unidade.cnpj + QStringLiteral(" - ") + p.unidade.codigo);
  }
  return linha + QLatin1Char(';');
}

QString CabecaInsert(Modelo modelo) {
  const QStringList& colunas = Colunas(modelo);
  QString linha = QStringLiteral("INSERT INTO ") + kTabela + QStringLiteral(" (");
  for (qsizetype i = 0; i + 1 < colunas.size(); ++i)
    linha += (colunas.at(i) + QLatin1Char(',')).leftJustified(39);
  return linha + colunas.last() + QStringLiteral(") VALUES ");
}

Dinheiro Margem(Dinheiro base, Dinheiro consignado) {
  if (base.centavos() <= 0) return {};
  // 30% brought to cents once, halves away from zero (the base is positive here).
  const Dinheiro trinta = Dinheiro::deCentavos((base.centavos() * 30 + 50) / 100);
  const Dinheiro margem = trinta - consignado;
  return margem.centavos() > 0 ? margem : Dinheiro();
}

int GeraScript(bd::Conexao& con, const QString& pasta, const Pedido& p, const Passo& passo,
               exportacao::Pendencias* pendencias) {
  // Month and year stand unquoted in the script: digits only.
  if (p.mes.size() != 2 || p.ano.size() != 4 || SomenteNumeros(p.mes) != p.mes ||
      SomenteNumeros(p.ano) != p.ano)
    throw ErroFolha(QStringLiteral("Período inválido para o script: %1/%2").arg(p.mes, p.ano));
  const bool portal = p.modelo == Modelo::Portal;
  // The unit's CNPJ chooses its employees and, on the portal, its rows of the shared table.
  if (pendencias)
    pendencias->cnpj(p.unidade.cnpj, exportacao::DaUnidade(p.unidade.codigo),
                     exportacao::kOndeUnidades);
  bd::Transacao t(con);
  const bool semCentro = portal && TiraCentroDeCusto(t);
  const QString sql = SqlDasLinhas(p);
  bd::Comando cmd(con, sql);
  cmd.definir(Parametros(p));
  bd::Cursor c = cmd.abrir(t);

  ConjuntoArquivos destino(pasta);
  destino.novo(NomeArquivo(p.mes, p.ano, p.unidade.nome));
  Escritor escritor(destino);
  escritor.linha(LinhaDelete(p));

  const QString iCnpj = p.unidade.cnpj + QStringLiteral(" - ") + p.unidade.codigo +
                        QStringLiteral(" - ") + TiraAcentos(p.unidade.nome);
  const QString topo1 = p.orgao.endereco + QStringLiteral(" Bairro: ") + p.orgao.bairro +
                        QStringLiteral(" CEP: ") + p.orgao.cep + QLatin1Char(' ') + p.orgao.cidade +
                        QLatin1Char('-') + p.orgao.uf + QStringLiteral("  Fone: ") +
                        p.orgao.telefone;

  // One employee's rows are kept until his last line is known: the portal repeats his line
  // count on each of them.
  const QString fimPortal = kSeparador + Texto(p.orgao.nome) + kSeparador + Texto(topo1) +
                            kSeparador + Texto(QStringLiteral("CNPJ : ") + p.orgao.cnpj);
  QStringList linhas;
  QString inicio, meio;
  int funcionarios = 0;
  bool cabeca = false;
  auto fechaFuncionario = [&] {
    if (linhas.isEmpty()) return;
    if (!cabeca) {
      escritor.linha(CabecaInsert(p.modelo));
      cabeca = true;
    }
    const QString ultima =
        kSeparador + QString::number(linhas.size()) + kSeparador + Texto(QStringLiteral("OBS"));
    for (const QString& l : linhas)
      escritor.registro(portal ? l + ultima : l);
    linhas.clear();
    ++funcionarios;
    if (passo) passo();
  };

  QString atual;
  Acumulado a;
  QHash<QString, QString> eventos;
  while (c.proximo()) {
    const QString id = c.texto(0);
    if (id != atual) {
      fechaFuncionario();
      atual = id;
      a = Acumulado();
    }
    ++a.item;
    const Dinheiro valor = c.dinheiro(20);
    const QString tipo = c.texto(19);
    Dinheiro credito, debito;
    if (tipo == QLatin1String("C")) {
      credito = valor;
      a.proventos += valor;
    } else if (tipo == QLatin1String("D")) {
      debito = valor;
      a.descontos += valor;
    }
    const bool sim[] = {c.texto(21) == QLatin1String("S"), c.texto(22) == QLatin1String("S"),
                        c.texto(23) == QLatin1String("S")};
    if (sim[0]) a.base += valor;
    if (sim[1] && !sim[2]) a.base -= valor;
    if (sim[1] && sim[2]) a.consignado += valor;

    if (a.item == 1) {
      // The employee's values, the same on each of his rows.
      if (pendencias) pendencias->cpf(id, c.texto(4), c.texto(1));
      const QString cpf = Texto(arquivos::CpfPontuado(c.texto(1)));
      const QString centro = Texto(semCentro ? QString() : c.texto(9));
      QStringList antes, depois;
      if (portal) {
        antes << cpf << p.ano << p.mes << Texto(p.unidade.cnpj) << Texto(p.unidade.codigo);
        depois << Texto(id) << Texto(iCnpj) << Texto(QString()) << cpf;
      } else {
        antes << cpf << p.ano << p.mes;
        depois << Texto(id);
      }
      depois << Texto(c.texto(2)) << Texto(c.texto(3)) << Texto(c.texto(4)) << Texto(c.texto(5))
             << Texto(c.texto(6)) << Data(c.valor(7).nulo() ? QDate() : c.valor(7).data())
             << Texto(c.texto(8)) << centro << Texto(c.texto(10))
             << Texto(Juntos(c.texto(11), c.texto(12))) << Texto(Juntos(c.texto(13), c.texto(14)));
      inicio = antes.join(kSeparador) + kSeparador;
      meio = kSeparador + depois.join(kSeparador);
    }
    QString linha = inicio + QString::number(a.item) + meio;
    // The event's code and name, the same on every payslip that has the event.
    const QString evento = c.texto(15);
    auto conhecido = eventos.constFind(evento);
    if (conhecido == eventos.constEnd())
      conhecido = eventos.insert(evento, Texto(evento) + kSeparador + Texto(c.texto(16)));
    linha += kSeparador + *conhecido;
    for (const QString& v : {Texto(c.texto(17)), Texto(c.texto(18)), Valor(credito), Valor(debito),
                             Valor(a.proventos), Valor(a.descontos)})
      linha += kSeparador + v;
    if (portal) {
      linha += kSeparador + Valor(a.margem()) + kSeparador + Valor(a.liquido()) + kSeparador +
               Texto(QStringLiteral("( ") + ValorPorExtenso(a.liquido()) + QStringLiteral(" )")) +
               fimPortal;
    } else {
      linha += kSeparador + Valor(a.liquido()) + kSeparador + Valor(a.margem());
    }
    linhas.append(linha);
  }
  fechaFuncionario();
  escritor.termina();
  destino.confirma();
  return funcionarios;
}

qint64 LeLinhas(bd::Conexao& con, const Pedido& p) {
  bd::Transacao t(con);
  bd::Comando cmd(con, SqlDasLinhas(p));
  cmd.definir(Parametros(p));
  bd::Cursor c = cmd.abrir(t);
  qint64 linhas = 0;
  while (c.proximo()) {
    for (int i = 0; i < c.quantidadeColunas(); ++i)
      (void)c.valor(i);
    ++linhas;
  }
  return linhas;
}

QString SqlFuncionarios(Modelo modelo) {
  Pedido p;
  p.modelo = modelo;
  QString sql = QStringLiteral(
                    "SELECT A.IDSERVIDOR, A.SERVIDOR, A.CPF, A.D_ADMISSAO, V.VINCULO, C.CARGO,"
                    " D.MES, D.ANO") +
                QString::fromLatin1(kSelecao) + Condicao(p);
  if (modelo == Modelo::Portal) sql += QString::fromLatin1(kTemLinha);
  return sql + Ordem(p);
}

QList<QPair<QString, QString>> ValoresDosParametros(const Pedido& p) {
  QList<QPair<QString, QString>> valores;
  const bd::Parametros parametros = Parametros(p);
  for (const auto& [nome, valor] : parametros.itens())
    valores.append({nome, valor.texto()});
  return valores;
}

QList<Funcionario> Funcionarios(bd::Conexao& con, const Pedido& p) {
  bd::Transacao t(con);
  bd::Comando cmd(con, SqlFuncionarios(p.modelo));
  cmd.definir(Parametros(p));
  bd::Cursor c = cmd.abrir(t);
  QList<Funcionario> lista;
  while (c.proximo())
    lista.append({c.texto(0), c.texto(1), c.texto(2), c.texto(4), c.texto(5), c.texto(6),
                  c.texto(7), c.valor(3).nulo() ? QDate() : c.valor(3).data()});
  return lista;
}

}  // namespace contracheque
