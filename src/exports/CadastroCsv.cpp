#include "exports/CadastroCsv.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/arquivos/DataNoFormato.h"
#include "app/dados/CaminhoNoSistema.h"
#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"

namespace cadastro_csv {

namespace {

using arquivos::Natureza;
using arquivos::Saida;

// Each column: its name in the file, the register's column when it differs, and the kind of
// its value (none: a code, a flag or a text written as typed).
struct Coluna {
  const char* nome;
  const char* fonte;
  Natureza natureza = Natureza::Nenhuma;
};

constexpr std::array<Coluna, kColunas> kTabela{{
    {"MATRICULA", "IDSERVIDOR"},
    {"NOME", "SERVIDOR", Natureza::Nome},
    {"D_ADMISSAO", nullptr, Natureza::Data},
    {"D_NASCIMENTO", nullptr, Natureza::Data},
    {"PAI", nullptr, Natureza::Nome},
    {"MAE", nullptr, Natureza::Nome},
    {"CPF", nullptr, Natureza::Cpf},
    {"RG", nullptr, Natureza::Texto},
    {"RGUF", nullptr, Natureza::Texto},
    {"RGORGAO", nullptr, Natureza::Texto},
    {"D_RG", nullptr, Natureza::Data},
    {"PISPASEP", nullptr, Natureza::Pis},
    {"D_PISPASEP", nullptr, Natureza::Data},
    {"CEP", nullptr, Natureza::Cep},
    {"ENDERECO", nullptr, Natureza::Texto},
    {"NUMERO", nullptr, Natureza::Texto},
    {"COMPLEMENTO", nullptr, Natureza::Texto},
    {"BAIRRO", nullptr, Natureza::Texto},
    {"CIDADE", nullptr, Natureza::Texto},
    {"UF", nullptr, Natureza::Texto},
    {"TITULO", nullptr, Natureza::Titulo},
    {"TITULOSECAO", nullptr, Natureza::Texto},
    {"TITULOZONA", nullptr, Natureza::Texto},
    {"NATURALIDADE", nullptr, Natureza::Texto},
    {"NATURALIDADEUF", nullptr, Natureza::Texto},
    // The DDD and the number apart: neither is a telephone by itself.
    {"DDD_FONE", nullptr, Natureza::Texto},
    {"FONE", nullptr, Natureza::Texto},
    {"DDD_CELULAR", nullptr, Natureza::Texto},
    {"CELULAR", nullptr, Natureza::Texto},
    {"EMAIL", nullptr, Natureza::Texto},
    {"CODIGO_BANCO", "IDBANCO"},
    // Agency and account as typed: the bank files read them by their kind, at their widths.
    {"BANCO_AGENCIA", nullptr, Natureza::Texto},
    {"BANCO_AGENCIA_DIGITO", nullptr, Natureza::Digito},
    {"BANCO_CONTA", nullptr, Natureza::Texto},
    {"BANCO_CONTA_DIGITO", nullptr, Natureza::Digito},
    {"BANCO_OPERACAO", nullptr},
    {"PARTICIPA_RAIS", "RAIS"},
    {"PARTICIPA_DIRF", "DIRF"},
    {"PARTICIPA_SEFIP", "SEFIP"},
    {"PARTICIPA_SICAP", "SICAP"},
    {"PARTICIPA_DECIMO", "DECIMO"},
    {"VINCULO", "IDVINCULO"},
    {"ESCOLARIDADE", "IDESCOLARIDADE"},
    {"CARTEIRA_PROFISSIONAL", nullptr, Natureza::Texto},
    {"CARTEIRA_SERIE", nullptr, Natureza::Texto},
    {"CARTEIRA_UF", nullptr, Natureza::Texto},
    {"D_CARTEIRA", nullptr, Natureza::Data},
    {"SEXO", nullptr},
    {"ESTADOCIVIL", nullptr},
    {"RACA", nullptr},
    {"REGIME", nullptr},
}};

// The field of a column: an identifier written as stored; anything of the register may be
// missing but the employee's name.
arquivos::CampoLista Campo(const Coluna& c) {
  arquivos::CampoLista f = arquivos::campo(QString::fromLatin1(c.nome));
  switch (c.natureza) {
    case Natureza::Nenhuma:
      return f;
    case Natureza::Nome: {
      const QString nome = QString::fromLatin1(c.nome);
      if (nome == QLatin1String("NOME"))
        return f.de(Natureza::Nome).escrito(Saida::Guardado).chamado(QStringLiteral("nome"));
      return f.de(Natureza::Nome)
          .escrito(Saida::Guardado)
          .opcional()
          .chamado(nome == QLatin1String("PAI") ? QStringLiteral("nome do pai")
                                                : QStringLiteral("nome da mãe"));
    }
    case Natureza::Data:
      return f.emData(QStringLiteral("dd/MM/yyyy")).opcional();
    case Natureza::Pis:
      return f.de(Natureza::Pis).escrito(Saida::Guardado).opcional().chamado(QStringLiteral("PIS"));
    case Natureza::Titulo:
      return f.de(Natureza::Titulo)
          .escrito(Saida::Guardado)
          .opcional()
          .chamado(QStringLiteral("título de eleitor"));
    default:
      return f.de(c.natureza).escrito(Saida::Guardado).opcional();
  }
}

QString Texto(const bd::Valor& v) {
  if (v.tipo() == bd::Valor::Tipo::Data) return arquivos::DataNoFormato(v.data(), u"dd/MM/yyyy");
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

const arquivos::LeiauteLista& Leiaute() {
  static const arquivos::LeiauteLista l = [] {
    QVector<arquivos::CampoLista> campos;
    for (const Coluna& c : kTabela)
      campos << Campo(c);
    return arquivos::LeiauteLista(QStringLiteral("Cadastro"), arquivos::Formato::PlanilhaAoFim,
                                  campos, arquivos::Gravidade::Aviso);
  }();
  return l;
}

const QStringList& Colunas() {
  static const QStringList nomes = [] {
    QStringList n;
    for (const arquivos::CampoLista& c : Leiaute().campos())
      n << c.nome;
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

// The employee's bank, whose letters the check digits of his agency and account may be.
int indiceBanco() {
  static const int i = int(Colunas().indexOf(QStringLiteral("CODIGO_BANCO")));
  return i;
}

// The chosen positions, each once, in the table's order.
QList<int> Ordenadas(const QList<int>& escolhidas) {
  QList<int> colunas;
  for (int i : escolhidas)
    if (i >= 0 && i < kColunas && !colunas.contains(i)) colunas << i;
  std::sort(colunas.begin(), colunas.end());
  return colunas;
}

// Writes the file whole: the header, then a line for each row `proxima` yields (false when
// there is none left), its values of the chosen columns and the employee's registration and
// name.
int Grava(
    const QString& caminho, const QList<int>& colunas,
    const std::function<bool(QStringList& valores, arquivos::Dono& dono, QString& banco)>& proxima,
    const Passo& passo, arquivos::ListaProblemas* problemas) {
  QVector<arquivos::CampoLista> campos;
  for (int i : colunas)
    campos << Leiaute().campos().at(i);
  const arquivos::LeiauteLista escolhido(Leiaute().nome(), Leiaute().formato(), campos,
                                         Leiaute().seErrado());
  // The folder as the system reaches it ("atalho/../dados" is not "dados" when atalho is a
  // link).
  const QFileInfo destinoInfo(caminho);
  ConjuntoArquivos destino(caminho::PastaNoSistema(caminho));
  destino.novo(destinoInfo.fileName());
  // With no column chosen every line is empty.
  destino.linha(colunas.isEmpty() ? QString() : escolhido.cabecalho());
  int linhas = 0;
  QStringList valores;
  arquivos::Dono dono;
  QString banco;
  // One record for every line, given all its values anew.
  arquivos::RegistroLista r(escolhido, {});
  while (proxima(valores, dono, banco)) {
    r.dono(dono).banco(banco).valores(valores);
    if (colunas.isEmpty()) {
      if (destino.aceita(r)) destino.linha(QString());
    } else {
      destino.linha(r);
    }
    ++linhas;
    if (passo) passo();
  }
  destino.confirma();
  if (problemas) *problemas = destino.problemas();
  return linhas;
}

}  // namespace

int Gera(bd::Conexao& con, const QString& caminho, const QList<int>& escolhidas, const Passo& passo,
         arquivos::ListaProblemas* problemas) {
  const QList<int> colunas = Ordenadas(escolhidas);
  bd::Transacao t(con);
  bd::Comando cmd(con, SqlCadastro());
  bd::Cursor c = cmd.abrir(t);
  return Grava(
      caminho, colunas,
      [&](QStringList& valores, arquivos::Dono& dono, QString& banco) {
        if (!c.proximo()) return false;
        valores.clear();
        for (int i : colunas)
          valores << Texto(c.valor(i));
        dono = arquivos::Dono::Servidor(c.texto(0), c.texto(1));
        banco = c.texto(indiceBanco());
        return true;
      },
      passo, problemas);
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
                   const QList<int>& escolhidas, arquivos::ListaProblemas* problemas) {
  const QList<int> colunas = Ordenadas(escolhidas);
  qsizetype proximo = 0;
  return Grava(
      caminho, colunas,
      [&](QStringList& valores, arquivos::Dono& dono, QString& banco) {
        if (proximo >= registros.size()) return false;
        const QStringList& r = registros.at(proximo++);
        valores.clear();
        for (int i : colunas)
          valores << r.value(i);
        dono = arquivos::Dono::Servidor(r.value(0), r.value(1));
        banco = r.value(indiceBanco());
        return true;
      },
      {}, problemas);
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
