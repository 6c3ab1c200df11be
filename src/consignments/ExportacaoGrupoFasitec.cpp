#include "consignments/ExportacaoGrupoFasitec.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <initializer_list>

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/arquivos/DatasVinculo.h"
#include "app/arquivos/SelecaoDeServidores.h"
#include "app/dados/Conexao.h"
#include "app/dados/Leituras.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/GravacaoArquivo.h"
#include "app/nucleo/uGlobalRotinas.h"

namespace consignados {

namespace {

using arquivos::campo;
using arquivos::CampoLista;
using arquivos::Natureza;

const QString kEmpresas = QStringLiteral("GrupoFasitec_EMPRESAS");
const QString kServidores = QStringLiteral("GrupoFasitec_SERVIDORES");
const QString kFpdtm = QStringLiteral("GrupoFasitec_FPDTM");

CampoLista Coluna(const char* nome) {
  return campo(QString::fromLatin1(nome));
}
CampoLista Texto(const char* nome, int ate = 0) {
  CampoLista c = Coluna(nome).de(Natureza::Texto).opcional();
  return ate > 0 ? c.ate(ate) : c;
}
CampoLista Data(const char* nome) {
  return Coluna(nome).emData(QStringLiteral("dd/MM/yyyy")).opcional();
}
// The manager identifies the employee by the CPF's digits.
CampoLista Cpf(bool chave) {
  const CampoLista c = Coluna("CPF").de(Natureza::Cpf);
  return chave ? c.chaveDaPessoa() : c;
}
CampoLista Nome() {
  return Coluna("NOME_COMPLETO").de(Natureza::Nome).chamado(QStringLiteral("nome"));
}

arquivos::LeiauteLista Layout(const QString& nome, const QVector<CampoLista>& campos) {
  return arquivos::LeiauteLista(nome, arquivos::Formato::ProgramaEntre, campos,
                                arquivos::Gravidade::Aviso);
}

// The first five fields of the P, D, T and M records.
QVector<CampoLista> Chave(const char* registro) {
  return {Coluna(registro), Coluna("IDEMPRESA"), Coluna("IDLOCACAO").soDigitos(), Cpf(false),
          Coluna("COD_FUNCIONARIO")};
}

// An amount: two decimals after a point, "-" in front of a negative one; empty when the
// register has none.
CampoLista Valor(const char* nome) {
  return Coluna(nome).de(arquivos::Decimal(u'.', arquivos::kDigitosDoCadastro, true)).opcional();
}
CampoLista Valor(int posicao) {
  return Valor(QStringLiteral("(%1)").arg(posicao).toLatin1().constData());
}

// Fields always empty or constant, named by their place in the record.
QVector<CampoLista> Vazios(int de, int ate) {
  QVector<CampoLista> v;
  for (int i = de; i <= ate; ++i)
    v << campo(QStringLiteral("(%1)").arg(i));
  return v;
}

// The records of the three files, one of each layout for each line.
struct Leiautes_ {
  arquivos::LeiauteLista empresa = Layout(
      kEmpresas, {Coluna("IDEMPRESA"),
                  Coluna("EMPRESA").de(Natureza::Nome).ate(150).chamado(QStringLiteral("nome"))});
  arquivos::LeiauteLista servidor =
      Layout(kServidores, {Coluna("EMPRESA"),
                           Cpf(true),
                           Coluna("COD_FUNCIONARIO").soDigitos(),
                           Nome(),
                           Texto("ENDERECO"),
                           Texto("NUMERO", 10),
                           Texto("COMPLEMENTO", 100),
                           Texto("BAIRRO"),
                           Texto("CIDADE"),
                           Texto("UF"),
                           Coluna("CEP").de(Natureza::Cep).opcional(),
                           Coluna("TELEFONE_RESIDENCIAL").de(Natureza::Telefone).opcional(),
                           Coluna("TELEFONE_COMERCIAL"),
                           Coluna("CELULAR").de(Natureza::Telefone).opcional(),
                           Data("DT_NASCIMENTO"),
                           Texto("VINCULO", 100),
                           Coluna("SITUACAO"),
                           Coluna("ESTABELECIMENTO"),
                           Coluna("ORGAO"),
                           Texto("EMAIL"),
                           Coluna("FUNDO"),
                           Texto("CARGO"),
                           Data("DT_ADMISSAO"),
                           Coluna("POSSUI_FOLHA"),
                           Coluna("MARGEM")});
  arquivos::LeiauteLista f = Layout(
      QStringLiteral("GrupoFasitec_FPDTM F"),
      {Coluna("F"), Coluna("IDEMPRESA"), Coluna("IDLOCACAO").soDigitos(), Cpf(true),
       Coluna("COD_FUNCIONARIO"), Nome(),
       Coluna("CODIGO_CBO").de(Natureza::Cbo).opcional().chamado(QStringLiteral("CBO do cargo")),
       Coluna("EMPRESA").ate(150), Texto("LOCACAO"), Data("DT_NASCIMENTO"), Data("DT_ADMISSAO"),
       Coluna("MESANO").ate(7), Texto("CARGO"), Texto("LOCACAO (14)"),
       Coluna("IDLOCACAO (15)").soDigitos(), Coluna("COD_VINCULO").ate(1), Texto("VINCULO", 100),
       Coluna("BANCO_CODIGO"),
       // Agency and account with their check digits, as the manager reads them.
       Texto("AGENCIA"), Texto("CONTA"),
       Coluna("PIS_PASEP").de(Natureza::Pis).opcional().chamado(QStringLiteral("PIS")),
       Coluna("RG").soDigitos(), Coluna("(23)"), Coluna("(24)")});
  arquivos::LeiauteLista p =
      Layout(QStringLiteral("GrupoFasitec_FPDTM P e D"),
             Chave("P ou D") + QVector<CampoLista>{Coluna("COD_RUBRICA"), Texto("RUBRICA"),
                                                   Coluna("REFERENCIA"), Valor("VLR")});
  // The gross again in (10) and (13); (11), (12) and (14) are zero.
  arquivos::LeiauteLista t =
      Layout(QStringLiteral("GrupoFasitec_FPDTM T"),
             Chave("T") +
                 QVector<CampoLista>{Valor("BRUTO"), Valor("DESCONTOS"), Valor("LIQUIDO"),
                                     Valor("SALARIO_BASE"), Valor(10), Valor(11), Valor(12),
                                     Valor(13), Valor(14)} +
                 Vazios(15, 19));
  arquivos::LeiauteLista m =
      Layout(QStringLiteral("GrupoFasitec_FPDTM M"), Chave("M") + Vazios(6, 10));
};

const Leiautes_& Todos() {
  static const Leiautes_ l;
  return l;
}

std::optional<Dinheiro> valor(const bd::Valor& v) {
  return v.nulo() ? std::nullopt : std::optional<Dinheiro>(v.dinheiro());
}

QDate data(const bd::Valor& v) {
  return v.nulo() ? QDate() : v.data();
}

// One file of the set: its records' cells joined by ";", nothing after the last.
class Arquivo {
 public:
  Arquivo(ConjuntoArquivos& conjunto, const QString& caminho) : conjunto_(conjunto) {
    conjunto_.novo(QFileInfo(caminho).fileName());
  }
  void escreve(const arquivos::RegistroLista& r) { conjunto_.linha(r); }

 private:
  ConjuntoArquivos& conjunto_;
};

struct Lancamento {
  QString tipo, evento, nome;
  bd::Valor valor;
};

// Where the clerk corrects the name the files carry.
arquivos::Dono DonoDoNome(const ParametrosExportacao& p) {
  return arquivos::Dono::Cadastro(
      p.porUnidade ? QStringLiteral("perfis.ini (ListaOrgaos), unidade autônoma %1")
                         .arg(p.codigoUA.trimmed())
                   : QStringLiteral("perfis.ini (OrgaoNome)"));
}

}  // namespace

std::optional<QString> MesDaExportacao(const QString& texto) {
  // Read as every month is: "0" is no month, and refused where it is typed rather than when
  // the export reads the period.
  const std::optional<int> mes = leitura::LeMes(texto, leitura::Meses::DoAno);
  if (!mes) return std::nullopt;
  return QStringLiteral("%1").arg(*mes, 2, 10, QChar(u'0'));
}

QString NomeArquivoExportacao(const QString& prefixo, const ParametrosExportacao& p) {
  const QString nome = NomeDeArquivo(p.nome);
  return QStringLiteral("%1%2_%3_%4.txt")
      .arg(prefixo, p.periodo.texto(Periodo::Forma::Junto), p.idEmpresa, nome);
}

namespace {

// Who the files take: the employees active in the month (for a unit, those whose month
// record's cost centre is of the unit). A paid employee left out is named at the end (one
// without a unit is in no unit's files).
const arquivos::SelecaoDeServidores& SelecaoDaExportacao(const ParametrosExportacao& p) {
  static const arquivos::SelecaoDeServidores corpo({}, {}, {arquivos::Ativo()});
  static const arquivos::SelecaoDeServidores unidade({arquivos::CentroDoMes()}, {},
                                                     {arquivos::Ativo(), arquivos::DaUnidade()});
  return p.porUnidade ? unidade : corpo;
}

bd::Parametros ParametrosDaSelecao(const ParametrosExportacao& p) {
  bd::Parametros r = p.periodo;
  if (p.porUnidade) r(QStringLiteral("CODIGO_UA"), p.codigoUA)(QStringLiteral("CNPJ_UA"), p.cnpjUA);
  return r;
}

}  // namespace

LeituraExportacao LeExportacao(bd::Conexao& conexao, const ParametrosExportacao& p) {
  const bd::Parametros periodo(p.periodo);
  bd::Transacao t(conexao);
  LeituraExportacao r;
  // The employees the files take, and those paid in the month that they leave out (told
  // apart from the column after N_LIQUIDO on, and named).
  const arquivos::SelecaoDeServidores& selecao = SelecaoDaExportacao(p);
  const arquivos::Apelidos apelidos{{QStringLiteral("S"), QStringLiteral("S")},
                                    {QStringLiteral("M"), QStringLiteral("M")},
                                    {QStringLiteral("C"), QStringLiteral("CC")}};
  const QString centros = p.porUnidade
                              ? QStringLiteral(" LEFT JOIN CENTROS CC ON CC.IDCENTRO = M.IDCENTRO")
                              : QString();
  constexpr int kDeixados = 33;
  arquivos::DeixadosDaSelecao deixados(selecao);
  for (const bd::Linha& l : t.consultar(
           QStringLiteral(
               "SELECT S.IDSERVIDOR, S.CPF, S.SERVIDOR, S.ENDERECO, S.NUMERO, S.COMPLEMENTO, "
               "S.BAIRRO, S.CIDADE, S.UF, S.CEP, S.DDD_FONE, S.FONE, S.DDD_CELULAR, S.CELULAR, "
               "S.D_NASCIMENTO, V.VINCULO, S.EMAIL, C.CARGO, S.D_ADMISSAO, C.CBO, L.LOCACAO, "
               "M.IDLOCACAO, S.IDVINCULO, S.IDBANCO, S.BANCO_AGENCIA, S.BANCO_AGENCIA_DIGITO, "
               "S.BANCO_CONTA, S.BANCO_CONTA_DIGITO, S.PISPASEP, S.RG, M.N_BRUTO, M.N_DESCONTOS, "
               "M.N_LIQUIDO, ") +
               selecao.colunasDosDeixados(apelidos) +
               QStringLiteral(" FROM MENSAL M JOIN SERVIDORES S ON S.IDSERVIDOR = M.IDSERVIDOR") +
               centros +
               QStringLiteral(" LEFT JOIN CARGOS C ON C.IDCARGO = M.IDCARGO "
                              "LEFT JOIN LOCACOES L ON L.IDLOCACAO = M.IDLOCACAO "
                              "LEFT JOIN VINCULO V ON V.IDVINCULO = S.IDVINCULO "
                              "WHERE M.MES = :MES AND M.ANO = :ANO AND ") +
               selecao.ondeComDeixados(apelidos) + QStringLiteral(" ORDER BY S.IDSERVIDOR"),
           ParametrosDaSelecao(p))) {
    if (deixados.deixa(l, kDeixados, [&] {
          return std::pair(arquivos::Dono::Servidor(l[0].texto(), l[2].texto()), p.periodo);
        }))
      ++r.deixadosLidos;
    else
      r.servidores.append(l);
  }
  deixados.nomeia(r.deixados);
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

arquivos::Catalogo Leiautes() {
  const Leiautes_& l = Todos();
  return {{kEmpresas, nullptr, &l.empresa}, {kServidores, nullptr, &l.servidor},
          {kFpdtm, nullptr, &l.f},          {kFpdtm, nullptr, &l.p},
          {kFpdtm, nullptr, &l.t},          {kFpdtm, nullptr, &l.m}};
}

ArquivosExportados ExportaGrupoFasitec(bd::Conexao& conexao, const ParametrosExportacao& p,
                                       const QString& pasta, const Progresso& progresso,
                                       const ArquivoEmGravacao& emGravacao) {
  const auto comeca = [&](const char* arquivo) {
    if (emGravacao) emGravacao(QString::fromLatin1(arquivo));
  };
  gravacao::CriaPasta(pasta);
  const QDir dir(pasta);
  const QString id = QString::number(p.idEmpresa.toInt());
  const Leiautes_& leiautes = Todos();

  ArquivosExportados r;
  r.empresas = dir.filePath(NomeArquivoExportacao(kEmpresas + u'_', p));
  r.servidores = dir.filePath(NomeArquivoExportacao(kServidores + u'_', p));
  r.fpdtm = dir.filePath(NomeArquivoExportacao(kFpdtm + u'_', p));

  const LeituraExportacao lidos = LeExportacao(conexao, p);
  const bd::Linhas& servidores = lidos.servidores;
  const bool temEventos = lidos.temEventos;
  // Each employee's credits and debits, and his base salary: the entry of the lowest event
  // code among the base-salary events.
  QHash<QString, QList<Lancamento>> lancamentos;
  for (const bd::Linha& l : lidos.lancamentos)
    lancamentos[l[0].texto()] << Lancamento{l[1].texto(), l[2].texto(), l[3].texto(), l[4]};
  QHash<QString, Dinheiro> salarioBase;
  for (const bd::Linha& l : lidos.salariosBase)
    if (!salarioBase.contains(l[0].texto())) salarioBase.insert(l[0].texto(), l[1].dinheiro());

  const int total = (temEventos ? 1 : 0) + 2 * int(servidores.size());
  int feitos = 0;
  const auto avanca = [&] {
    if (progresso) progresso(++feitos, total);
  };

  // The three files are one set: all of them or none.
  ConjuntoArquivos conjunto(pasta);
  comeca("GrupoFasitec_EMPRESAS.txt");
  Arquivo empresas(conjunto, r.empresas);
  // The name is the company's, checked once whether or not its line is written.
  arquivos::RegistroLista empresa(leiautes.empresa, DonoDoNome(p));
  empresa.valores({id, p.nome});
  if (temEventos) {
    empresas.escreve(empresa);
    avanca();
  } else {
    conjunto.aceita(empresa);
  }

  comeca("GrupoFasitec_SERVIDORES.txt");
  Arquivo cadastro(conjunto, r.servidores);
  for (const bd::Linha& s : servidores) {
    const auto juntos = [&s](int ddd, int numero) {
      return s[ddd].nulo() || s[numero].nulo() ? QString() : s[ddd].texto() + s[numero].texto();
    };
    arquivos::RegistroLista linha(leiautes.servidor,
                                  arquivos::Dono::Servidor(s[0].texto(), s[2].texto()));
    linha.valores({p.nome,
                   s[1].texto(),
                   s[0].texto(),
                   s[2].texto(),
                   s[3].texto(),
                   s[4].texto(),
                   s[5].texto(),
                   s[6].texto(),
                   s[7].texto(),
                   s[8].texto(),
                   s[9].texto(),
                   juntos(10, 11),
                   QString(),
                   juntos(12, 13),
                   QString(),
                   s[15].texto(),
                   QStringLiteral("0"),
                   QStringLiteral("0"),
                   QStringLiteral("0"),
                   s[16].texto(),
                   id,
                   s[17].texto(),
                   QString(),
                   QStringLiteral("0"),
                   QStringLiteral("0")});
    linha.data(QStringLiteral("DT_NASCIMENTO"), data(s[14]));
    linha.data(QStringLiteral("DT_ADMISSAO"), data(s[18]));
    // The bond's dates as every file that carries them checks them.
    for (const QString& problema : arquivos::ProblemasDatas({data(s[14]), data(s[18]), {}}, false))
      conjunto.problemas().anota(linha.dono(), problema, arquivos::Gravidade::Aviso);
    conjunto.problemas().anota(linha.dono(),
                               arquivos::AdmitidoDepois(data(s[18]), p.periodo.ultimoDia()),
                               arquivos::Gravidade::Aviso);
    cadastro.escreve(linha);
    avanca();
  }

  comeca("GrupoFasitec.txt");
  Arquivo folha(conjunto, r.fpdtm);
  for (const bd::Linha& s : servidores) {
    const arquivos::Dono dono = arquivos::Dono::Servidor(s[0].texto(), s[2].texto());
    const QString codigo = s[0].texto();
    const QString locacao = s[21].texto();
    const QString cpf = s[1].texto();
    arquivos::RegistroLista f(leiautes.f, dono);
    f.valores({QStringLiteral("F"),
               id,
               locacao,
               cpf,
               codigo,
               s[2].texto(),
               s[19].texto(),
               p.nome,
               s[20].texto(),
               QString(),
               QString(),
               p.periodo.texto(Periodo::Forma::Barra),
               s[17].texto(),
               s[20].texto(),
               locacao,
               s[22].texto(),
               s[15].texto(),
               s[23].texto(),
               s[24].texto() + u'-' + s[25].texto(),
               s[26].texto() + u'-' + s[27].texto(),
               s[28].texto(),
               s[29].texto(),
               QString(),
               QString()});
    f.data(QStringLiteral("DT_NASCIMENTO"), data(s[14]));
    f.data(QStringLiteral("DT_ADMISSAO"), data(s[18]));
    folha.escreve(f);
    const QList<Lancamento> doServidor = lancamentos.value(s[0].texto());
    // The employee's part of his P and D lines is read and checked once; each line gives
    // its kind, event and amount.
    arquivos::RegistroLista doFuncionario(leiautes.p, dono);
    doFuncionario.valores(
        {QString(), id, locacao, cpf, codigo, QString(), QString(), QString(), QString()});
    for (const QString& tipo : {QStringLiteral("C"), QStringLiteral("D")})
      for (const Lancamento& l : doServidor)
        if (l.tipo == tipo) {
          arquivos::RegistroLista pd = doFuncionario;
          pd.valor(QStringLiteral("P ou D"),
                   tipo == u"C" ? QStringLiteral("P") : QStringLiteral("D"))
              .valor(QStringLiteral("COD_RUBRICA"), p.idEmpresa + l.evento)
              .valor(QStringLiteral("RUBRICA"), l.nome)
              .valor(QStringLiteral("VLR"), valor(l.valor),
                     arquivos::Referente::Evento(l.evento, l.nome));
          folha.escreve(pd);
        }
    arquivos::RegistroLista t(leiautes.t, dono);
    t.valores({QStringLiteral("T"),
               id,
               locacao,
               cpf,
               codigo,
               {},
               {},
               {},
               {},
               {},
               {},
               {},
               {},
               {},
               QString(),
               QString(),
               QString(),
               QString(),
               QString()});
    struct Total {
      const char* campo;
      std::optional<Dinheiro> valor;
      const char* deQue;
    };
    const Total totais[] = {{"BRUTO", valor(s[30]), "bruto do mês"},
                            {"DESCONTOS", valor(s[31]), "descontos do mês"},
                            {"LIQUIDO", valor(s[32]), "líquido do mês"},
                            {"SALARIO_BASE", salarioBase.value(s[0].texto()), "salário-base"},
                            {"(10)", valor(s[30]), "bruto do mês"},
                            {"(11)", Dinheiro(), ""},
                            {"(12)", Dinheiro(), ""},
                            {"(13)", valor(s[30]), "bruto do mês"},
                            {"(14)", Dinheiro(), ""}};
    for (const Total& x : totais)
      t.valor(QString::fromLatin1(x.campo), x.valor,
              arquivos::Referente::Total(QString::fromUtf8(x.deQue)));
    folha.escreve(t);
    arquivos::RegistroLista m(leiautes.m, dono);
    m.valores({QStringLiteral("M"), id, locacao, cpf, codigo, QString(), QString(), QString(),
               QString(), QString()});
    folha.escreve(m);
    avanca();
  }
  conjunto.confirma();
  r.servidoresExportados = int(servidores.size());
  r.problemas = conjunto.problemas();
  r.problemas.junta(lidos.deixados);
  return r;
}

}  // namespace consignados
