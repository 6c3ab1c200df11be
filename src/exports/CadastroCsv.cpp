#include "exports/CadastroCsv.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/arquivos/LinhaCsv.h"
#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"

namespace cadastro_csv {

namespace {

// Each column: its name in the file and, when it differs, the register's column.
struct Coluna {
  const char* nome;
  const char* fonte;
};

constexpr std::array<Coluna, kColunas> kTabela{{
    {"MATRICULA", "IDSERVIDOR"},
    {"NOME", "SERVIDOR"},
    {"D_ADMISSAO", nullptr},
    {"D_NASCIMENTO", nullptr},
    {"PAI", nullptr},
    {"MAE", nullptr},
    {"CPF", nullptr},
    {"RG", nullptr},
    {"RGUF", nullptr},
    {"RGORGAO", nullptr},
    {"D_RG", nullptr},
    {"PISPASEP", nullptr},
    {"D_PISPASEP", nullptr},
    {"CEP", nullptr},
    {"ENDERECO", nullptr},
    {"NUMERO", nullptr},
    {"COMPLEMENTO", nullptr},
    {"BAIRRO", nullptr},
    {"CIDADE", nullptr},
    {"UF", nullptr},
    {"TITULO", nullptr},
    {"TITULOSECAO", nullptr},
    {"TITULOZONA", nullptr},
    {"NATURALIDADE", nullptr},
    {"NATURALIDADEUF", nullptr},
    {"DDD_FONE", nullptr},
    {"FONE", nullptr},
    {"DDD_CELULAR", nullptr},
    {"CELULAR", nullptr},
    {"EMAIL", nullptr},
    {"CODIGO_BANCO", "IDBANCO"},
    {"BANCO_AGENCIA", nullptr},
    {"BANCO_AGENCIA_DIGITO", nullptr},
    {"BANCO_CONTA", nullptr},
    {"BANCO_CONTA_DIGITO", nullptr},
    {"BANCO_OPERACAO", nullptr},
    {"PARTICIPA_RAIS", "RAIS"},
    {"PARTICIPA_DIRF", "DIRF"},
    {"PARTICIPA_SEFIP", "SEFIP"},
    {"PARTICIPA_SICAP", "SICAP"},
    {"PARTICIPA_DECIMO", "DECIMO"},
    {"VINCULO", "IDVINCULO"},
    {"ESCOLARIDADE", "IDESCOLARIDADE"},
    {"CARTEIRA_PROFISSIONAL", nullptr},
    {"CARTEIRA_SERIE", nullptr},
    {"CARTEIRA_UF", nullptr},
    {"D_CARTEIRA", nullptr},
    {"SEXO", nullptr},
    {"ESTADOCIVIL", nullptr},
    {"RACA", nullptr},
    {"REGIME", nullptr},
}};

QString Texto(const bd::Valor& v) {
  if (v.tipo() == bd::Valor::Tipo::Data) return v.data().toString(QStringLiteral("dd/MM/yyyy"));
  return v.texto();
}

QString SqlCadastro() {
  QStringList fontes;
  for (const Coluna& c : kTabela)
    fontes << QString::fromLatin1(c.fonte ? c.fonte : c.nome);
  return QStringLiteral("SELECT ") + fontes.join(QStringLiteral(", ")) +
         QStringLiteral(" FROM SERVIDORES ORDER BY SERVIDOR, IDSERVIDOR");
}

}  // namespace

const QStringList& Colunas() {
  static const QStringList nomes = [] {
    QStringList n;
    for (const Coluna& c : kTabela)
      n << QString::fromLatin1(c.nome);
    return n;
  }();
  return nomes;
}

QList<int> TodasAsColunas() {
  QList<int> todas;
  for (int i = 0; i < kColunas; ++i)
    todas << i;
  return todas;
}

int ContaServidores(bd::Conexao& con) {
  return int(con.valor(QStringLiteral("SELECT COUNT(*) FROM SERVIDORES")).inteiro());
}

namespace {

// The chosen positions, each once, in the table's order.
QList<int> Ordenadas(const QList<int>& escolhidas) {
  QList<int> colunas;
  for (int i : escolhidas)
    if (i >= 0 && i < kColunas && !colunas.contains(i)) colunas << i;
  std::sort(colunas.begin(), colunas.end());
  return colunas;
}

// Writes the file whole: the header, then a line for each row `proxima` yields (false when
// there is none left).
int Grava(const QString& caminho, const QList<int>& colunas,
          const std::function<bool(QStringList& valores)>& proxima, const Passo& passo) {
  const QFileInfo destinoInfo(caminho);
  ConjuntoArquivos destino(destinoInfo.absolutePath());
  destino.novo(destinoInfo.fileName());
  QStringList cabeca;
  for (int i : colunas)
    cabeca << Colunas().at(i);
  destino.linha(csv::Linha(cabeca));
  int linhas = 0;
  QStringList valores;
  while (proxima(valores)) {
    destino.linha(csv::Linha(valores));
    ++linhas;
    if (passo) passo();
  }
  destino.confirma();
  return linhas;
}

}  // namespace

int Gera(bd::Conexao& con, const QString& caminho, const QList<int>& escolhidas,
         const Passo& passo) {
  const QList<int> colunas = Ordenadas(escolhidas);
  bd::Transacao t(con);
  bd::Comando cmd(con, SqlCadastro());
  bd::Cursor c = cmd.abrir(t);
  return Grava(
      caminho, colunas,
      [&](QStringList& valores) {
        if (!c.proximo()) return false;
        valores.clear();
        for (int i : colunas)
          valores << Texto(c.valor(i));
        return true;
      },
      passo);
}

QList<QStringList> LeRegistros(bd::Conexao& con) {
  bd::Transacao t(con);
  bd::Comando cmd(con, SqlCadastro());
  bd::Cursor c = cmd.abrir(t);
  QList<QStringList> registros;
  while (c.proximo()) {
    QStringList r;
    for (int i = 0; i < kColunas; ++i)
      r << Texto(c.valor(i));
    registros.append(r);
  }
  return registros;
}

int GravaRegistros(const QString& caminho, const QList<QStringList>& registros,
                   const QList<int>& escolhidas) {
  const QList<int> colunas = Ordenadas(escolhidas);
  qsizetype proximo = 0;
  return Grava(caminho, colunas,
               [&](QStringList& valores) {
                 if (proximo >= registros.size()) return false;
                 const QStringList& r = registros.at(proximo++);
                 valores.clear();
                 for (int i : colunas)
                   valores << r.value(i);
                 return true;
               },
               {});
}

qint64 LeCadastro(bd::Conexao& con) {
  bd::Transacao t(con);
  bd::Comando cmd(con, SqlCadastro());
  bd::Cursor c = cmd.abrir(t);
  qint64 linhas = 0;
  while (c.proximo()) {
    for (int i = 0; i < kColunas; ++i)
      (void)c.valor(i);
    ++linhas;
  }
  return linhas;
}

}  // namespace cadastro_csv
