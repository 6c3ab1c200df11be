#include "consignments/ExportacaoGrupoFasitec.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <initializer_list>

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/arquivos/LinhaCsv.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uGlobalRotinas.h"

namespace consignados {

namespace {

// A text field: as stored, with ";" turned into "," and line breaks into blanks.
QString texto(const bd::Valor& v, int maximo = -1) {
  return csv::Campo(maximo >= 0 ? v.texto().left(maximo) : v.texto());
}
QString digitos(const bd::Valor& v) {
  return SomenteNumeros(v.texto());
}
QString data(const bd::Valor& v) {
  return v.nulo() ? QString() : v.data().toString(QStringLiteral("dd/MM/yyyy"));
}
QString valor(const bd::Valor& v) {
  return v.nulo() ? QString() : v.dinheiro().textoSimples();
}

// One file of the set: ";"-separated lines, Windows-1252, CR LF.
class Arquivo {
 public:
  Arquivo(ConjuntoArquivos& conjunto, const QString& caminho) : conjunto_(conjunto) {
    conjunto_.novo(QFileInfo(caminho).fileName());
  }
  void linha(std::initializer_list<QString> campos) {
    // One buffer for every line: a file of one line per entry builds a great many.
    linha_.clear();
    for (const QString& c : campos) {
      if (&c != campos.begin()) linha_ += u';';
      linha_ += c;
    }
    conjunto_.linha(linha_);
  }

 private:
  ConjuntoArquivos& conjunto_;
  QString linha_;
};

struct Lancamento {
  QString tipo, evento, nome;
  bd::Valor valor;
};

}  // namespace

std::optional<QString> MesDaExportacao(const QString& texto) {
  bool ok = false;
  const int mes = texto.trimmed().toInt(&ok);
  if (!ok || mes < 0 || mes > 12) return std::nullopt;
  return texto.trimmed().size() == 1 ? QStringLiteral("0") + texto.trimmed() : texto.trimmed();
}

QString NomeArquivoExportacao(const QString& prefixo, const ParametrosExportacao& p) {
  const QString nome = NomeDeArquivo(p.nome);
  return QStringLiteral("%1%2%3_%4_%5.txt").arg(prefixo, p.mes, p.ano, p.idEmpresa, nome);
}

LeituraExportacao LeExportacao(bd::Conexao& conexao, const ParametrosExportacao& p) {
  const bd::Parametros periodo{{QStringLiteral("MES"), p.mes}, {QStringLiteral("ANO"), p.ano}};
  bd::Transacao t(conexao);
  LeituraExportacao r;
  // The employees with an active month record in the period (in the unit's cost centres).
  bd::Parametros pServidores = periodo;
  QString centros;
  if (p.porUnidade) {
    centros = QStringLiteral(
        " JOIN CENTROS CC ON CC.IDCENTRO = M.IDCENTRO AND CC.CODIGO_UA = :UA "
        "AND CC.CNPJ_UA = :CNPJ");
    pServidores(QStringLiteral("UA"), p.codigoUA)(QStringLiteral("CNPJ"), p.cnpjUA);
  }
  r.servidores = t.consultar(
      QStringLiteral(
          "SELECT S.IDSERVIDOR, S.CPF, S.SERVIDOR, S.ENDERECO, S.NUMERO, S.COMPLEMENTO, S.BAIRRO, "
          "S.CIDADE, S.UF, S.CEP, S.DDD_FONE, S.FONE, S.DDD_CELULAR, S.CELULAR, S.D_NASCIMENTO, "
          "V.VINCULO, S.EMAIL, C.CARGO, S.D_ADMISSAO, C.CBO, L.LOCACAO, M.IDLOCACAO, S.IDVINCULO, "
          "S.IDBANCO, S.BANCO_AGENCIA, S.BANCO_AGENCIA_DIGITO, S.BANCO_CONTA, "
          "S.BANCO_CONTA_DIGITO, "
          "S.PISPASEP, S.RG, M.N_BRUTO, M.N_DESCONTOS, M.N_LIQUIDO "
          "FROM MENSAL M JOIN SERVIDORES S ON S.IDSERVIDOR = M.IDSERVIDOR") +
          centros +
          QStringLiteral(" LEFT JOIN CARGOS C ON C.IDCARGO = M.IDCARGO "
                         "LEFT JOIN LOCACOES L ON L.IDLOCACAO = M.IDLOCACAO "
                         "LEFT JOIN VINCULO V ON V.IDVINCULO = S.IDVINCULO "
                         "WHERE M.MES = :MES AND M.ANO = :ANO AND M.SITUACAO = 'ATIVO' "
                         "ORDER BY S.IDSERVIDOR"),
      pServidores);
  // The period's credits and debits, and the base-salary entries.
  r.lancamentos =
      t.consultar(QStringLiteral("SELECT F.IDSERVIDOR, F.TIPO, F.IDEVENTO, E.EVENTO, F.N_VALOR "
                                 "FROM FINANCEIRO F LEFT JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO "
                                 "WHERE F.MES = :MES AND F.ANO = :ANO AND F.TIPO IN ('C', 'D') "
                                 "ORDER BY F.IDSERVIDOR, F.IDEVENTO"),
                  periodo);
  r.salariosBase = t.consultar(
      QStringLiteral("SELECT F.IDSERVIDOR, F.N_VALOR FROM FINANCEIRO F JOIN EVENTOS E ON "
                     "E.IDEVENTO = F.IDEVENTO WHERE F.MES = :MES AND F.ANO = :ANO AND "
                     "E.TRANSPARENCIA STARTING WITH '01' ORDER BY F.IDSERVIDOR, F.IDEVENTO"),
      periodo);
  r.temEventos =
      t.valor(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM "
                             "EVENTOS)"))
          .inteiro() > 0;
  t.confirmar();
  return r;
}

ArquivosExportados ExportaGrupoFasitec(bd::Conexao& conexao, const ParametrosExportacao& p,
                                       const QString& pasta, const Progresso& progresso) {
  QDir().mkpath(pasta);
  const QDir dir(pasta);
  const QString id = QString::number(p.idEmpresa.toInt());
  const QString nome = texto(bd::Valor(p.nome));

  ArquivosExportados r;
  r.empresas = dir.filePath(NomeArquivoExportacao(QStringLiteral("GrupoFasitec_EMPRESAS_"), p));
  r.servidores = dir.filePath(NomeArquivoExportacao(QStringLiteral("GrupoFasitec_SERVIDORES_"), p));
  r.fpdtm = dir.filePath(NomeArquivoExportacao(QStringLiteral("GrupoFasitec_FPDTM_"), p));

  const LeituraExportacao lidos = LeExportacao(conexao, p);
  const bd::Linhas& servidores = lidos.servidores;
  const bool temEventos = lidos.temEventos;
  // Each employee's credits and debits, and his base salary: the entry of the lowest event
  // code among the base-salary events.
  QHash<QString, QList<Lancamento>> lancamentos;
  for (const bd::Linha& l : lidos.lancamentos)
    lancamentos[l[0].texto()] << Lancamento{l[1].texto(), l[2].texto(), texto(l[3]), l[4]};
  QHash<QString, QString> salarioBase;
  for (const bd::Linha& l : lidos.salariosBase)
    if (!salarioBase.contains(l[0].texto()))
      salarioBase.insert(l[0].texto(), l[1].dinheiro().textoSimples());

  const int total = (temEventos ? 1 : 0) + 2 * int(servidores.size());
  int feitos = 0;
  const auto avanca = [&] {
    if (progresso) progresso(++feitos, total);
  };

  // The three files are one set: all of them or none.
  ConjuntoArquivos conjunto(pasta);
  Arquivo empresas(conjunto, r.empresas);
  if (temEventos) {
    empresas.linha({id, nome.left(150)});
    avanca();
  }

  Arquivo cadastro(conjunto, r.servidores);
  for (const bd::Linha& s : servidores) {
    const QString fone = s[10].nulo() || s[11].nulo() ? QString() : digitos(s[10]) + digitos(s[11]);
    const QString celular =
        s[12].nulo() || s[13].nulo() ? QString() : digitos(s[12]) + digitos(s[13]);
    cadastro.linha({nome,
                    digitos(s[1]),
                    digitos(s[0]),
                    texto(s[2]),
                    texto(s[3]),
                    texto(s[4], 10),
                    texto(s[5], 100),
                    texto(s[6]),
                    texto(s[7]),
                    texto(s[8]),
                    digitos(s[9]),
                    fone,
                    QString(),
                    celular,
                    data(s[14]),
                    texto(s[15], 100),
                    QStringLiteral("0"),
                    QStringLiteral("0"),
                    QStringLiteral("0"),
                    texto(s[16]),
                    id,
                    texto(s[17]),
                    data(s[18]),
                    QStringLiteral("0"),
                    QStringLiteral("0")});
    avanca();
  }

  Arquivo folha(conjunto, r.fpdtm);
  for (const bd::Linha& s : servidores) {
    const QString codigo = texto(s[0]);
    const QString locacao = digitos(s[21]);
    const QString cpf = digitos(s[1]);
    folha.linha({QStringLiteral("F"),
                 id,
                 locacao,
                 cpf,
                 codigo,
                 texto(s[2]),
                 digitos(s[19]),
                 nome.left(150),
                 texto(s[20]),
                 data(s[14]),
                 data(s[18]),
                 (p.mes + u'/' + p.ano).left(7),
                 texto(s[17]),
                 texto(s[20]),
                 locacao,
                 texto(s[22]).left(1),
                 texto(s[15], 100),
                 texto(s[23]),
                 texto(s[24]) + u'-' + texto(s[25]),
                 texto(s[26]) + u'-' + texto(s[27]),
                 digitos(s[28]),
                 digitos(s[29]),
                 QString(),
                 QString()});
    const QList<Lancamento> doServidor = lancamentos.value(s[0].texto());
    for (const QString& tipo : {QStringLiteral("C"), QStringLiteral("D")})
      for (const Lancamento& l : doServidor)
        if (l.tipo == tipo)
          folha.linha({tipo == u"C" ? QStringLiteral("P") : QStringLiteral("D"), id, locacao, cpf,
                       codigo, p.idEmpresa + l.evento, l.nome, QString(), valor(l.valor)});
    const QString zero = QStringLiteral("0.00");
    folha.linha({QStringLiteral("T"), id, locacao, cpf, codigo, valor(s[30]), valor(s[31]),
                 valor(s[32]), salarioBase.value(s[0].texto(), zero), valor(s[30]), zero, zero,
                 valor(s[30]), zero, QString(), QString(), QString(), QString(), QString()});
    folha.linha({QStringLiteral("M"), id, locacao, cpf, codigo, QString(), QString(), QString(),
                 QString(), QString()});
    avanca();
  }
  conjunto.confirma();
  r.servidoresExportados = int(servidores.size());
  return r;
}

}  // namespace consignados
