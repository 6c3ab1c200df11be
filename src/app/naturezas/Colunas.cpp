#include "app/naturezas/Colunas.h"

#include <stdexcept>
#include <string>

#include <QHash>
#include <limits>
#include <optional>

namespace colunas {

namespace {

using N = arquivos::Natureza;
using P = Caminho;
using S = Sinal;

// The masks the registers keep identifiers in. Plain literals, as every constant the
// declaration reads: a constant of another file may read the declaration before this file's
// objects are made.
const char* const kCpf = "###.###.###-##";
const char* const kPis = "###.#####.##.#";
const char* const kCnpj = "##.###.###/####-##";
const char* const kCepServidor = "##.###-###";

// How the windows' edits take them.
const char* const kEntradaCpf = "999.999.999-99;_";
const char* const kEntradaPis = "999.99999.99.9;_";
const char* const kEntradaCepServidor = "99.999-999;_";
const char* const kEntradaCbo = "####.##;_";
const char* const kEntradaCnpjOrgao = "##.###.###/####-##";
const char* const kEntradaCpfOrgao = "###.###.###-##";
const char* const kEntradaTelefoneOrgao = "(##)####-####";
const char* const kEntradaCepOrgao = "#####-###";

// A column as the table below writes it: its type, then what it has beyond a plain nullable
// column.
struct C {
  Coluna c;
  C(const char* nome, Tipo tipo, int tamanho = 0, int escala = 0)
      : C(QString::fromLatin1(nome), tipo, tamanho, escala) {}
  C(const QString& nome, Tipo tipo, int tamanho = 0, int escala = 0) {
    c.nome = nome;
    c.tipo = tipo;
    c.tamanho = tamanho;
    c.escala = escala;
  }
  C& nn() {
    c.naoNula = true;
    return *this;
  }
  C& add() {
    c.adicionada = true;
    return *this;
  }
  C& original(int tamanho) {
    c.tamanhoOriginal = tamanho;
    return *this;
  }
  C& de(N natureza) {
    c.natureza = natureza;
    return *this;
  }
  C& mascara(const char* m) {
    c.forma.mascara = QString::fromLatin1(m);
    return *this;
  }
  C& zeros(int n) {
    c.forma.zeros = n;
    return *this;
  }
  C& soDigitos() {
    c.forma.soDigitos = true;
    return *this;
  }
  C& banco(const char* coluna) {
    c.colunaBanco = QString::fromLatin1(coluna);
    return *this;
  }
  C& entrada(const char* m) {
    c.mascaraEntrada = QString::fromLatin1(m);
    return *this;
  }
  // `onde`: how a refusal to delete the named row says where this row names it.
  C& nomeia(const char* tabela, const char* coluna, const char* onde) {
    c.nomeiaTabela = QString::fromLatin1(tabela);
    c.nomeiaColuna = QString::fromLatin1(coluna);
    c.ondeNomeia = QString::fromUtf8(onde);
    return *this;
  }
  // A row that belongs to the one it names (a detail, a list): deleted with it.
  C& parteDe(const char* tabela, const char* coluna, const char* onde) {
    nomeia(tabela, coluna, onde);
    c.aoExcluir = AoExcluir::VaiJunto;
    return *this;
  }
  // A row that only tells of the one it names (AoExcluir::Acompanha): deleted with it, never
  // keeping it.
  C& acompanha(const char* tabela, const char* coluna, const char* onde) {
    nomeia(tabela, coluna, onde);
    c.aoExcluir = AoExcluir::Acompanha;
    return *this;
  }
  // The value names the row's key by its number (Forma::Numero).
  C& porNumero() {
    c.formaNomeada = Forma::Numero;
    return *this;
  }
  // The code is kept as its source gave it, whether or not the register has the row.
  C& comoVeio() {
    c.nomeiaComoVeio = true;
    return *this;
  }
  C& papel(Papel p) {
    c.papeis |= int(p);
    return *this;
  }
  C& essencial() {
    c.essencial = true;
    return *this;
  }
  C& sinal(Sinal s) {
    c.sinal = s;
    return *this;
  }
  // A rate in percent: from 0 to 100.
  C& percentual() {
    c.percentual = true;
    c.sinal = Sinal::NaoNegativo;
    return *this;
  }
  // What the column is in band `k` of its row, under the register's caption `rotulo`.
  C& naFaixa(int k, NaFaixa papel, const char* rotulo) {
    c.faixa = k;
    c.naFaixa = papel;
    c.rotulo = QString::fromUtf8(rotulo);
    return *this;
  }
  C& corta(Caminho caminho) {
    c.cortes << Corte{caminho, Regra::Corta};
    return *this;
  }
  C& primeiro(Caminho caminho) {
    c.cortes << Corte{caminho, Regra::Primeiro};
    return *this;
  }
  // The month of a payroll period (01 to 30) kept with the year column `ano`.
  C& periodoCom(const char* ano) {
    c.anoDoPeriodo = QString::fromLatin1(ano);
    return *this;
  }
  // The month of a calendar month (01 to 12) kept with the year column `ano`.
  C& mesDoAnoCom(const char* ano) {
    c.anoDoPeriodo = QString::fromLatin1(ano);
    c.soMesesDoAno = true;
    return *this;
  }
  C& antesDe(const char* coluna, const char* nome, const char* nomeDaOutra) {
    c.antesDe = QString::fromLatin1(coluna);
    c.nomeDaData = QString::fromUtf8(nome);
    c.nomeDaOutra = QString::fromUtf8(nomeDaOutra);
    return *this;
  }
};

C txt(const char* nome, int tamanho) {
  return C(nome, Tipo::Texto, tamanho);
}
C inteiro(const char* nome) {
  return C(nome, Tipo::Inteiro);
}
C num(const char* nome, int precisao, int escala) {
  return C(nome, Tipo::Numerico, precisao, escala);
}
C data(const char* nome) {
  return C(nome, Tipo::Data);
}
C blob(const char* nome) {
  return C(nome, Tipo::Blob);
}
C blobBinario(const char* nome) {
  return C(nome, Tipo::BlobBinario);
}

Tabela tabela(const char* nome, bool base, std::initializer_list<const char*> chave,
              const QVector<C>& colunas) {
  Tabela t;
  t.nome = QString::fromLatin1(nome);
  t.base = base;
  for (const char* k : chave)
    t.chave << QString::fromLatin1(k);
  for (const C& c : colunas) {
    t.colunas << c.c;
    t.colunas.back().tabela = t.nome;
  }
  return t;
}
Tabela base(const char* nome, std::initializer_list<const char*> chave,
            std::initializer_list<C> colunas) {
  return tabela(nome, true, chave, colunas);
}
Tabela base(const char* nome, std::initializer_list<const char*> chave, const QVector<C>& colunas) {
  return tabela(nome, true, chave, colunas);
}
Tabela atualizacao(const char* nome, std::initializer_list<const char*> chave,
                   std::initializer_list<C> colunas) {
  return tabela(nome, false, chave, colunas);
}

// What each band of a statutory table gives beyond its limits: its columns' prefix
// ("N_ALIQUOTA": N_ALIQUOTA1, N_ALIQUOTA2 ...), the caption the register shows over it, and
// whether it is a rate (else an amount).
struct DaFaixa {
  const char* prefixo;
  const char* rotulo;
  bool taxa;
};

// The bands of a statutory table, each as its columns lie in the row: its lower limit
// N_INICIALk and upper limit N_FINALk, then what it gives. No figure of a band is below 0 and
// no rate above 100; a version means nothing without one of them, so an older database's
// version with one refused is left out whole, never stored without it.
QVector<C> faixas(int quantas, std::initializer_list<DaFaixa> valores) {
  QVector<C> r;
  for (int k = 1; k <= quantas; ++k) {
    const auto coluna = [k](const QString& prefixo, NaFaixa papel, const char* rotulo) {
      return C(prefixo + QString::number(k), Tipo::Numerico, 15, 2)
          .sinal(S::NaoNegativo)
          .essencial()
          .naFaixa(k, papel, rotulo);
    };
    r << coluna(QStringLiteral("N_INICIAL"), NaFaixa::Inicio, "Valor Inicial");
    r << coluna(QStringLiteral("N_FINAL"), NaFaixa::Fim, "Valor Final");
    for (const DaFaixa& v : valores) {
      r << coluna(QString::fromLatin1(v.prefixo), NaFaixa::Valor, v.rotulo);
      if (v.taxa) r.back().percentual();
    }
  }
  return r;
}

// The columns after a statutory table's bands: its other figures, as much the version's as its
// bands, then the version's date and who typed and last changed it.
QVector<C> depoisDasFaixas(std::initializer_list<C> figuras) {
  QVector<C> r;
  for (const C& f : figuras)
    r << C(f).essencial();
  r << data("D_DATA") << txt("DIGITADO", 100).add() << txt("ULTIMO", 100).add();
  return r;
}

// The family allowance's two tables (the INSS's and the own scheme's) keep the same four
// bands under a key of their own.
Tabela salarioFamilia(const char* nome, const char* chave) {
  return base(nome, {chave},
              QVector<C>{txt(chave, 4).nn()} + faixas(4, {{"N_SF", "Salário Família", false}}) +
                  depoisDasFaixas({num("N_SALARIO_VIGENTE", 15, 2).sinal(S::NaoNegativo)}));
}

// How the clerk calls a row of each register that rows of others name, its columns in braces,
// and the register's name, as a refusal or a problem says them.
struct Chamada {
  const char* tabela;
  const char* umaLinha;
  const char* cadastro;
};
const Chamada kChamadas[] = {
    {"SERVIDORES", "o servidor {IDSERVIDOR}", "Servidores"},
    {"BANCOS", "o banco {IDBANCO}", "Cadastro dos Bancos"},
    {"VINCULO", "o vínculo {IDVINCULO}", "Vínculos"},
    {"ESCOLARIDADE", "a escolaridade {IDESCOLARIDADE}", "Escolaridades"},
    {"EVENTOS", "o evento {IDEVENTO}", "Eventos"},
    {"BASE_FIXA", "a base fixa {IDBASE_FIXA}", "Bases Fixas"},
    {"CARGOS", "o cargo {IDCARGO}", "Cargos"},
    {"CENTROS", "o centro de custos {IDCENTRO}", "Centros de Custos"},
    {"LOCACOES", "a locação {IDLOCACAO}", "Locações"},
    {"FUNCOES", "o cargo em comissão {IDFUNCAO}", "Cargos em Comissão"},
    {"PCCS", "o PCCS {IDPCCS}", "PCCS"},
    {"CLASSES", "a classe {IDCLASSE} do PCCS {IDPCCS}", "PCCS - Classes"},
    {"SECRETARIAS", "a secretaria {IDSECRETARIA}", "Secretarias"},
    {"GRUPOS", "o grupo de servidores {IDGRUPO}", "Grupos de Servidores"},
    {"GRUPOCENTROS", "o grupo de centros {IDGRUPO}", "Grupos de Centros de Custos"},
    {"TIPOCOMPROVANTE", "o tipo de comprovante {IDTIPO}", "Tipos de Comprovante"},
    {"SIOPE_LOCALEXERCICIO", "o local de exercício {CODIGO}", "SIOPE - Local do Exercício"},
    {"CATEGORIATIPO", "o tipo de categoria {I_TIPO}", "SIOPE - Tipos de Categorias"},
    {"CATEGORIACODIGO", "a categoria {I_CODIGO}", "SIOPE - Categorias"},
    {"USUARIOS", "o usuário {IDUSUARIO}", "Usuários"},
    {"PARAMETROS", "o período {MES}/{ANO}", "Parâmetros"},
};

QVector<Tabela> comChamadas(QVector<Tabela> tabelas) {
  for (const Chamada& c : kChamadas)
    for (Tabela& t : tabelas)
      if (t.nome == QLatin1String(c.tabela)) {
        t.umaLinha = QString::fromUtf8(c.umaLinha);
        t.cadastro = QString::fromUtf8(c.cadastro);
      }
  return tabelas;
}

// The texts that are names and descriptions, by what they may begin with (Inicio): each
// reaches the files a spreadsheet reads. A code, a flag, a reference of days or hours and the
// audit stamps (DIGITADO, ULTIMO) are none of them.
struct Textos {
  const char* tabela;
  Inicio inicio;
  std::initializer_list<const char*> colunas;
};
const Textos kTextos[] = {
    {"SERVIDORES", Inicio::Nome, {"SERVIDOR", "PAI", "MAE", "CONJUGE", "PENSAO_NOME"}},
    {"SERVIDORES",
     Inicio::Texto,
     {"ENDERECO", "COMPLEMENTO", "BAIRRO", "CIDADE", "NATURALIDADE", "RGORGAO", "EMAIL",
      "DESCRICAOESCOLARIDADE"}},
    {"DEPENDENTES", Inicio::Nome, {"DEPENDENTE"}},
    {"EVENTOS", Inicio::Texto, {"EVENTO"}},
    {"BASE_FIXA", Inicio::Texto, {"BASE_FIXA"}},
    {"FIXAS", Inicio::Texto, {"FIXA"}},
    {"PARAMETROS", Inicio::Texto, {"DESCRICAO", "MENSAGEM", "MENSAGEM_ANIVERSARIO"}},
    {"BANCOS", Inicio::Texto, {"BANCO"}},
    {"VINCULO", Inicio::Texto, {"VINCULO"}},
    {"ESCOLARIDADE", Inicio::Texto, {"ESCOLARIDADE"}},
    {"ORGAO",
     Inicio::Nome,
     {"ORGAO", "NOME_RESPONSAVEL", "NOME_CONTATO_RESP", "ASSINA1", "DIRF_RESPONSAVEL_NOME"}},
    {"ORGAO",
     Inicio::Texto,
     {"ENDERECO", "BAIRRO", "CIDADE", "EMAIL", "ENDERECO_RESPONSAVEL", "BAIRRO_RESPONSAVEL",
      "CIDADE_RESPONSAVEL", "EMAIL_RESPONSAVEL", "EMPRESA", "FUNCAO1", "DIRF_RESPONSAVEL_EMAIL"}},
    {"CENTROS", Inicio::Texto, {"CENTRO"}},
    {"LOCACOES", Inicio::Texto, {"LOCACAO"}},
    {"CARGOS", Inicio::Texto, {"CARGO"}},
    {"FUNCOES", Inicio::Texto, {"FUNCAO"}},
    {"PCCS", Inicio::Texto, {"PCCS", "SIOPE_TIPOCATEGORIA", "SIOPE_CATEGORIAPROFISSIONAL"}},
    {"CLASSES", Inicio::Texto, {"CLASSE"}},
    {"CONVENIOS",
     Inicio::Texto,
     {"CONVENIO", "EMPRESA", "EMPRESA_CIDADE", "EMPRESA_BANCO", "EMPRESA_ENDERECO",
      "EMPRESA_BAIRRO"}},
    {"GRUPOCENTROS", Inicio::Texto, {"GRUPO"}},
    {"SECRETARIAS", Inicio::Texto, {"SECRETARIA"}},
    {"GRUPOS", Inicio::Texto, {"GRUPO"}},
    {"TIPOCOMPROVANTE", Inicio::Texto, {"TIPO"}},
    {"LOTESHOLERITES", Inicio::Texto, {"DESCRICAO"}},
    {"SIOPE_LOCALEXERCICIO", Inicio::Texto, {"DESCRICAO"}},
    {"CATEGORIATIPO", Inicio::Texto, {"TIPO"}},
    {"CATEGORIACODIGO", Inicio::Texto, {"CATEGORIA"}},
    {"IMPORTANDO_SERVIDORES", Inicio::Nome, {"NOME"}},
    {"IMPORTANDO_SERVIDORES",
     Inicio::Texto,
     {"CARGO", "ORGAO", "OBSERVACOES", "LOCACAO", "CENTRO"}},
};

QVector<Tabela> comTextos(QVector<Tabela> tabelas) {
  for (const Textos& x : kTextos)
    for (Tabela& t : tabelas)
      if (t.nome == QLatin1String(x.tabela))
        for (const char* nome : x.colunas) {
          Coluna* c = nullptr;
          for (Coluna& y : t.colunas)
            if (y.nome == QLatin1String(nome)) c = &y;
          if (!c || c->tipo != Tipo::Texto)
            throw std::logic_error(std::string("Texto não declarado: ") + x.tabela + '.' + nome);
          c->inicio = x.inicio;
        }
  return tabelas;
}

// References of several columns, each holding the named table's column of the same name, or
// the one of `chave` in its place; `comoVeio` as Coluna::nomeiaComoVeio.
struct Composta {
  const char* tabela;
  std::initializer_list<const char*> colunas;
  const char* nomeada;
  AoExcluir aoExcluir;
  const char* onde;
  std::initializer_list<const char*> chave = {};
  Forma forma = Forma::Igual;
  bool comoVeio = false;
};
const Composta kCompostas[] = {
    // A class's references go with it.
    {"REFERENCIAS",
     {"IDPCCS", "IDCLASSE"},
     "CLASSES",
     AoExcluir::VaiJunto,
     "tem a referência {IDREFERENCIA}"},
    // A period's payroll names it: every reader selects the period's row by them.
    {"MENSAL",
     {"MES", "ANO"},
     "PARAMETROS",
     AoExcluir::Recusa,
     "tem a folha do servidor {IDSERVIDOR}"},
    {"FINANCEIRO",
     {"MES", "ANO"},
     "PARAMETROS",
     AoExcluir::Recusa,
     "tem o lançamento do evento {IDEVENTO} do servidor {IDSERVIDOR}"},
    // A period generated from another names it as the one its information came from.
    {"PARAMETROS",
     {"MES_INFORMACAO", "ANO_INFORMACAO"},
     "PARAMETROS",
     AoExcluir::Recusa,
     "é a folha informação do período {MES}/{ANO}",
     {"MES", "ANO"}},
    // A payslip batch carries the payslips of its period.
    {"LOTESHOLERITES",
     {"MES", "ANO"},
     "PARAMETROS",
     AoExcluir::Recusa,
     "tem o lote de holerites {IDLOTE}"},
    // A consignment line not booked is in its period's list of rejected lines, which the
    // period's next import replaces: it keeps the period its sheet line gave (one rejected for
    // naming another period than the payroll's), and goes with that period.
    {"RUBRI_CONSIGNADOS",
     {"I_MES", "I_ANO"},
     "PARAMETROS",
     AoExcluir::Acompanha,
     "tem consignado não importado do servidor {I_IDSERVIDOR}",
     {"MES", "ANO"},
     Forma::Numero,
     true},
};

// Column order is each table's own order: the legacy imports copy some tables between
// databases of this system by position (BANCOS above all). The base tables are those every
// installation's database file carried, with their base columns only; the upgrade adds the
// rest (`add`), so that it has the same work to do on a new database as on an old one.
const QVector<Tabela>& todas() {
  static const QVector<Tabela> t = comTextos(comChamadas({
      base("SERVIDORES", {"IDSERVIDOR"},
           {
               txt("IDSERVIDOR", 8).nn().de(N::Matricula).zeros(8).soDigitos(),
               txt("SERVIDOR", 100).corta(P::PlanilhaServidores),
               blobBinario("B_FOTO"),
               data("D_ADMISSAO"),
               // A birth on or after the admission is a date typed wrong: no file takes it.
               data("D_NASCIMENTO").antesDe("D_ADMISSAO", "nascimento", "admissão"),
               txt("PAI", 100).corta(P::PlanilhaServidores),
               txt("MAE", 100).corta(P::PlanilhaServidores),
               txt("CPF", 14).de(N::Cpf).mascara(kCpf).entrada(kEntradaCpf),
               txt("RG", 20).corta(P::PlanilhaServidores),
               txt("RGUF", 2),
               txt("RGORGAO", 20),
               data("D_RG"),
               txt("PISPASEP", 14).de(N::Pis).mascara(kPis).entrada(kEntradaPis),
               data("D_PISPASEP"),
               txt("CEP", 10).de(N::Cep).mascara(kCepServidor).entrada(kEntradaCepServidor),
               txt("ENDERECO", 100).corta(P::PlanilhaServidores),
               txt("NUMERO", 10).corta(P::PlanilhaServidores),
               txt("COMPLEMENTO", 100).corta(P::PlanilhaServidores),
               txt("BAIRRO", 50).corta(P::PlanilhaServidores),
               txt("CIDADE", 50).corta(P::PlanilhaServidores),
               txt("UF", 2),
               txt("TITULO", 20).de(N::Titulo).zeros(20),
               txt("TITULOSECAO", 4).corta(P::BancoTamaril),
               txt("TITULOZONA", 4).corta(P::BancoTamaril),
               txt("NATURALIDADE", 50).corta(P::PlanilhaServidores),
               txt("NATURALIDADEUF", 2),
               txt("DDD_FONE", 3),
               txt("FONE", 20),
               txt("DDD_CELULAR", 3),
               txt("CELULAR", 20),
               txt("EMAIL", 100),
               txt("IDBANCO", 5)
                   .nomeia("BANCOS", "IDBANCO", "está na conta do servidor {IDSERVIDOR}"),
               txt("BANCO_AGENCIA", 5).de(N::Agencia).zeros(5),
               txt("BANCO_AGENCIA_DIGITO", 1).de(N::Digito).zeros(1).banco("IDBANCO"),
               txt("BANCO_CONTA", 12).de(N::Conta).zeros(12),
               txt("BANCO_CONTA_DIGITO", 1).de(N::Digito).zeros(1).banco("IDBANCO"),
               txt("BANCO_OPERACAO", 3),
               txt("RAIS", 1).papel(Papel::Retorno),
               txt("DIRF", 1).papel(Papel::Retorno),
               txt("SEFIP", 1).papel(Papel::Retorno),
               txt("SICAP", 1).papel(Papel::Retorno),
               txt("DECIMO", 1).papel(Papel::Retorno),
               txt("IDVINCULO", 1)
                   .nomeia("VINCULO", "IDVINCULO", "está no cadastro do servidor {IDSERVIDOR}")
                   .primeiro(P::SistemaAntigo),
               txt("IDESCOLARIDADE", 1)
                   .nomeia("ESCOLARIDADE", "IDESCOLARIDADE",
                           "está no cadastro do servidor {IDSERVIDOR}")
                   .primeiro(P::SistemaAntigo),
               txt("CATEGORIA_SEFIP", 60).add(),
               txt("OCORRENCIA", 2).add(),
               txt("CARTEIRA_PROFISSIONAL", 7).add(),
               txt("CARTEIRA_SERIE", 5).add(),
               txt("CARTEIRA_UF", 2).add(),
               data("D_CARTEIRA").add(),
               txt("DIGITADO", 100).add(),
               txt("ULTIMO", 100).add(),
               txt("SEXO", 1).add(),
               txt("ESTADOCIVIL", 1).add(),
               txt("ESCOLARIDADERAIS", 2).add(),
               txt("VINCULO_PRINCIPAL", 8)
                   .add()
                   .nomeia("SERVIDORES", "IDSERVIDOR",
                           "é o vínculo principal do servidor {IDSERVIDOR}"),
               txt("RACA", 1).add(),
               txt("REGIME", 2).add(),
               txt("HOLERITE", 1).add(),
               txt("SIOPE_CODIGOLOCAL", 8)
                   .add()
                   .nomeia("SIOPE_LOCALEXERCICIO", "CODIGO",
                           "está no cadastro do servidor {IDSERVIDOR}"),
               inteiro("I_TIPOCATEGORIA")
                   .add()
                   .nomeia("CATEGORIATIPO", "I_TIPO", "está no cadastro do servidor {IDSERVIDOR}"),
               inteiro("I_CODIGOCATEGORIA")
                   .add()
                   .nomeia("CATEGORIACODIGO", "I_CODIGO",
                           "está no cadastro do servidor {IDSERVIDOR}"),
               data("D_DEMISSAO").add(),
               txt("ORIGEM_PENSAO", 8)
                   .add()
                   .nomeia("SERVIDORES", "IDSERVIDOR", "paga a pensão do servidor {IDSERVIDOR}"),
               txt("TRANSPARENCIA", 1).add(),
               txt("PENSAO_MATRICULA", 8).add().de(N::Matricula).zeros(8).soDigitos(),
               txt("PENSAO_NOME", 100).add(),
               txt("PENSAO_CPF", 18).add().de(N::Cpf).mascara(kCpf).entrada(kEntradaCpf),
               txt("PENSAO_PISPASEP", 14).add().de(N::Pis).mascara(kPis).entrada(kEntradaPis),
               txt("PENSAO_RELACAO", 100).add(),
               data("PENSAO_NASCIMENTO").add(),
               data("PENSAO_FALECIMENTO").add(),
               txt("CONJUGE", 100).add(),
               txt("DESCRICAOESCOLARIDADE", 200).add(),
               txt("BANCO_OPERACAO_SEM", 1).add(),
           }),
      base(
          "MENSAL", {"IDSERVIDOR", "MES", "ANO"},
          {
              txt("IDSERVIDOR", 8).nn().nomeia("SERVIDORES", "IDSERVIDOR", "tem o mês {MES}/{ANO}"),
              txt("MES", 2).nn().periodoCom("ANO"),
              txt("ANO", 4).nn(),
              txt("SITUACAO", 20),
              data("D_SITUACAO"),
              txt("IDCARGO", 4)
                  .nomeia("CARGOS", "IDCARGO", "está no mês {MES}/{ANO} do servidor {IDSERVIDOR}"),
              txt("IDCENTRO", 4)
                  .nomeia("CENTROS", "IDCENTRO",
                          "está no mês {MES}/{ANO} do servidor {IDSERVIDOR}"),
              txt("IDFUNCAO", 4)
                  .nomeia("FUNCOES", "IDFUNCAO",
                          "está no mês {MES}/{ANO} do servidor {IDSERVIDOR}"),
              txt("IDLOCACAO", 4)
                  .nomeia("LOCACOES", "IDLOCACAO",
                          "está no mês {MES}/{ANO} do servidor {IDSERVIDOR}"),
              txt("IDPCCS", 4)
                  .nomeia("PCCS", "IDPCCS", "está no mês {MES}/{ANO} do servidor {IDSERVIDOR}"),
              txt("DESCONTA_IRRF", 1).papel(Papel::Interruptor),
              txt("DESCONTA_INSS", 1).papel(Papel::Interruptor),
              txt("DESCONTA_RPPS", 1).papel(Papel::Interruptor),
              txt("LANCA_ANUENIO", 1).papel(Papel::Interruptor),
              txt("LANCA_TRIENIO", 1).papel(Papel::Interruptor),
              txt("LANCA_QUINQUENIO", 1).papel(Papel::Interruptor),
              txt("LANCA_DECENIO", 1).papel(Papel::Interruptor),
              txt("LANCA_SALARIO", 1).papel(Papel::Interruptor),
              txt("LANCA_FUNCAO", 1).papel(Papel::Interruptor),
              num("N_BRUTO", 15, 2).papel(Papel::ValorDoMes),
              num("N_DESCONTOS", 15, 2).papel(Papel::ValorDoMes),
              num("N_LIQUIDO", 15, 2).papel(Papel::ValorDoMes),
              num("N_FALTAS", 15, 2).papel(Papel::ValorDoMes),
              txt("PREVIDENCIA", 1),
              txt("DECIMO_ANIV", 1).add(),
              txt("TIPOBENEFICIO", 25).add(),
              txt("SITUACAOFUNCIONAL", 25).add(),
              inteiro("I_DiasMaternidade").add().papel(Papel::DoCalculo),
              num("N_VlrMaternidade", 15, 2).add().papel(Papel::ValorDoMes).papel(Papel::DoCalculo),
              txt("FGTS", 1).add(),
              data("D_OPCAOFGTS").add(),
              num("N_INSS_ALIQUOTA", 15, 2).add().papel(Papel::DoCalculo),
              num("N_RPPS_ALIQUOTA", 15, 2).add().papel(Papel::DoCalculo),
              num("N_RPPS_ACIMA", 15, 6).add().papel(Papel::DoCalculo),
              num("N_INSS_ACIMA", 15, 6).add().papel(Papel::DoCalculo),
          }),
      base("FINANCEIRO", {"IDSERVIDOR", "MES", "ANO", "IDEVENTO"},
           {
               txt("IDSERVIDOR", 8)
                   .nn()
                   .nomeia("SERVIDORES", "IDSERVIDOR",
                           "tem o lançamento do evento {IDEVENTO} em {MES}/{ANO}"),
               txt("MES", 2).nn().periodoCom("ANO"),
               txt("ANO", 4).nn(),
               txt("IDEVENTO", 3)
                   .nn()
                   .nomeia("EVENTOS", "IDEVENTO",
                           "está no lançamento do servidor {IDSERVIDOR} em {MES}/{ANO}"),
               txt("AUTOMATICA", 1),
               txt("TIPO", 1),
               txt("REFERENCIA", 10).corta(P::PlanilhaMensal),
               num("N_VALOR", 15, 2).sinal(S::NaoNegativoNaEntrada).essencial(),
               inteiro("I_PRAZO").sinal(S::NaoNegativo),
               inteiro("I_PRAZOT").sinal(S::NaoNegativo),
               num("N_BASEESPECIAL", 15, 2),
               num("N_BASE", 15, 2),
               num("N_BASEFIXA", 15, 2),
               num("N_DESCONTO", 15, 2),
               num("N_PERCENTUAL", 15, 2),
               num("N_SALDO", 15, 2),
               data("D_DATA"),
               inteiro("I_ANOS"),
               inteiro("I_DEP_IN"),
               inteiro("I_DEP_RP"),
               inteiro("I_DEP_IR"),
               inteiro("I_DIAS").add(),
               num("N_VALORPATRONAL", 15, 2).add(),
               inteiro("PRIORIDADE").add(),
           }),
      base("DEPENDENTES", {"IDSERVIDOR", "IDDEPENDENTE"},
           {
               txt("IDSERVIDOR", 8)
                   .nn()
                   .parteDe("SERVIDORES", "IDSERVIDOR", "tem o dependente {IDDEPENDENTE}"),
               txt("IDDEPENDENTE", 3).nn(),
               txt("DEPENDENTE", 100),
               txt("PERMANENTE", 1),
               txt("TIPO", 30),
               data("D_NASCIMENTO"),
               data("D_INSS"),
               data("D_IRRF"),
               data("D_RPPS"),
               txt("DOCUMENTO", 50).corta(P::BancoTamaril),
               txt("PENSIONISTA", 1).add(),
               txt("CPF_DEP", 14).add().de(N::Cpf).mascara(kCpf).entrada(kEntradaCpf),
           }),
      base("EVENTOS", {"IDEVENTO"},
           {
               txt("IDEVENTO", 3).nn(),
               txt("EVENTO", 100).corta(P::PlanilhaMensal),
               txt("TIPO", 1),
               txt("CONSIGNADO", 1),
               txt("CONSIGNAVEL", 1).add(),
               txt("DEDUZCONSIG", 1).add(),
               txt("AUTOMATICO", 1).add(),
               txt("DIGITADO", 100).add(),
               txt("ULTIMO", 100).add(),
               txt("PRAZADO", 1).add(),
               inteiro("PRIORIDADE").add(),
               txt("VINCULACAO_DIRF", 5).add(),
               txt("TIRASEFIP", 1).add(),
               txt("TRANSPARENCIA", 50).add(),
               txt("RESUMO", 50).add(),
               txt("SIOPE", 1).add(),
               txt("DEDUZSEFIP", 1).add(),
               txt("BASEHORAEXTRA", 1).add(),
               txt("PENSAO_TIPO", 2).add(),
               txt("PENSAO_TIPO_02", 2).add(),
               txt("PENSAO_TIPO_03", 2).add(),
               txt("MANAD", 20).add(),
           }),
      base("EVENTOS_BASE", {"IDEVENTO", "IDEVENTO_BASE"},
           {
               txt("IDEVENTO", 3)
                   .nn()
                   .parteDe("EVENTOS", "IDEVENTO",
                            "tem o evento {IDEVENTO_BASE} na base de cálculo"),
               txt("IDEVENTO_BASE", 3)
                   .nn()
                   .nomeia("EVENTOS", "IDEVENTO", "está na base de cálculo do evento {IDEVENTO}"),
           }),
      base(
          "EVENTOS_DESCONTO", {"IDEVENTO", "IDEVENTO_DESCONTO"},
          {
              txt("IDEVENTO", 3)
                  .nn()
                  .parteDe("EVENTOS", "IDEVENTO", "tem o evento {IDEVENTO_DESCONTO} nos descontos"),
              txt("IDEVENTO_DESCONTO", 3)
                  .nn()
                  .nomeia("EVENTOS", "IDEVENTO", "está nos descontos do evento {IDEVENTO}"),
          }),
      base("EVENTOS_BASEFIXA", {"IDEVENTO", "IDBASE_FIXA"},
           {
               txt("IDEVENTO", 3)
                   .nn()
                   .parteDe("EVENTOS", "IDEVENTO",
                            "tem a base fixa {IDBASE_FIXA} na base de cálculo fixa"),
               txt("IDBASE_FIXA", 4)
                   .nn()
                   .nomeia("BASE_FIXA", "IDBASE_FIXA",
                           "está na base de cálculo fixa do evento {IDEVENTO}"),
           }),
      base("EVENTOS_PERCENTUAL", {"IDEVENTO", "IDPERCENTUAL"},
           {
               txt("IDEVENTO", 3)
                   .nn()
                   .parteDe("EVENTOS", "IDEVENTO", "tem o percentual {IDPERCENTUAL}"),
               txt("IDPERCENTUAL", 4).nn(),
               data("D_DATA"),
               // A share of the event's base: never below 0. It may pass 100 (an event paying
               // one and a half times its base). The row means nothing without it.
               num("N_PERCENTUAL", 15, 4).sinal(S::NaoNegativo).essencial(),
           }),
      base("BASE_FIXA", {"IDBASE_FIXA"},
           {
               txt("IDBASE_FIXA", 4).nn(),
               txt("BASE_FIXA", 100),
               txt("DIGITADO", 100).add(),
               txt("ULTIMO", 100).add(),
           }),
      base("FIXAS", {"IDBASE_FIXA", "IDFIXA"},
           {
               txt("IDBASE_FIXA", 4)
                   .nn()
                   .parteDe("BASE_FIXA", "IDBASE_FIXA", "tem o valor fixo {IDFIXA}"),
               txt("IDFIXA", 4).nn(),
               txt("FIXA", 50),
               data("D_DATA"),
               num("N_VALOR", 15, 2).sinal(S::NaoNegativo),
           }),
      base("IRRF", {"IDIRRF"},
           QVector<C>{txt("IDIRRF", 4).nn()} +
               faixas(5, {{"N_ALIQUOTA", "Aliquota", true},
                          {"N_ADEDUZIR", "Parcela a Deduzir", false}}) +
               depoisDasFaixas({num("N_DEDUCAODEPENDENTE", 15, 2).sinal(S::NaoNegativo)})),
      base("INSS", {"IDINSS"},
           QVector<C>{txt("IDINSS", 4).nn()} + faixas(4, {{"N_ALIQUOTA", "Aliquota", true}}) +
               depoisDasFaixas({
                   // The contribution at the ceiling, kept from band 4.
                   num("N_INSS_TETO", 15, 2).sinal(S::NaoNegativo),
                   num("N_INSS_PATRONAL", 15, 2).percentual(),
                   num("N_INSS_RAT", 15, 2).percentual(),
                   // A factor of the RAT rate, not a percentage.
                   num("N_INSS_FAP", 15, 8).sinal(S::NaoNegativo),
               })),
      base("RPPS", {"IDRPPS"},
           QVector<C>{txt("IDRPPS", 4).nn()} + faixas(4, {{"N_ALIQUOTA", "Aliquota", true}}) +
               depoisDasFaixas({num("N_RPPS_PATRONAL", 15, 2).percentual()})),
      salarioFamilia("SFAMILIA_INSS", "IDSFINSS"),
      salarioFamilia("SFAMILIA_RPPS", "IDSFRPPS"),
      base("PARAMETROS", {"MES", "ANO"},
           {
               txt("MES", 2).nn().periodoCom("ANO"),
               txt("ANO", 4).nn(),
               txt("DESCRICAO", 100),
               // The source period is any payroll period; the SEFIP competence a calendar month.
               txt("MES_INFORMACAO", 2).periodoCom("ANO_INFORMACAO"),
               txt("ANO_INFORMACAO", 4),
               txt("MES_SEFIP", 2).mesDoAnoCom("ANO_SEFIP"),
               txt("ANO_SEFIP", 4),
               txt("SITUACAO", 10),
               data("D_SITUACAO"),
               txt("MENSAGEM", 150),
               txt("MENSAGEM_ANIVERSARIO", 150),
               txt("DIGITADO", 100).add(),
               txt("ULTIMO", 100).add(),
           }),
      // The key must be in the base table: the upgrade's foreign keys from USUARIOS_ACESSOS and
      // USUARIOS_CENTROS need it.
      base("USUARIOS", {"IDUSUARIO"},
           {
               txt("IDUSUARIO", 4).nn(),
               txt("USUARIO", 100),
               txt("CPF", 14).de(N::Cpf).mascara(kCpf).entrada(kEntradaCpf),
               // The width the database file always had; the upgrade widens it to hold a
               // password hash, on old databases and new ones alike.
               txt("SENHA", 128).original(20),
               txt("CONFIRMA", 20),
               txt("NIVEL", 50),
               txt("DIGITADO", 100).add(),
               txt("ULTIMO", 100).add(),
           }),
      base("BANCOS", {"IDBANCO"},
           {
               txt("IDBANCO", 5).nn(),
               txt("BANCO", 100),
               txt("DIGITADO", 100).add(),
               txt("ULTIMO", 100).add(),
           }),
      base("VINCULO", {"IDVINCULO"},
           {
               txt("IDVINCULO", 1).nn(),
               txt("VINCULO", 30),
               txt("DIGITADO", 100).add(),
               txt("ULTIMO", 100).add(),
           }),
      base("ESCOLARIDADE", {"IDESCOLARIDADE"},
           {
               txt("IDESCOLARIDADE", 1).nn(),
               txt("ESCOLARIDADE", 25),
               txt("DIGITADO", 100).add(),
               txt("ULTIMO", 100).add(),
           }),
      base("ORGAO", {"IDORGAO"},
           {
               txt("IDORGAO", 18).nn().de(N::Cnpj).mascara(kCnpj).entrada(kEntradaCnpjOrgao),
               txt("ORGAO", 100),
               blobBinario("B_LOGO"),
               txt("TIPO_INSC_RESPONSAVEL_SEFIP", 20),
               txt("ENDERECO", 50).add(),
               txt("BAIRRO", 20).add(),
               txt("CIDADE", 20).add(),
               txt("UF", 2).add(),
               txt("EMAIL", 60).add(),
               txt("NOME_RESPONSAVEL", 30).add(),
               txt("NOME_CONTATO_RESP", 20).add(),
               txt("ENDERECO_RESPONSAVEL", 50).add(),
               txt("BAIRRO_RESPONSAVEL", 20).add(),
               txt("CIDADE_RESPONSAVEL", 20).add(),
               txt("UF_RESPONSAVEL", 2).add(),
               txt("EMAIL_RESPONSAVEL", 60).add(),
               txt("INSCRICAO_RESPONSAVEL", 14).add(),
               txt("TIPO_INSC_RESPONSAVEL", 20).add(),
               txt("CEP_RESPONSAVEL", 20).add().de(N::Cep).entrada(kEntradaCepOrgao),
               txt("TELEFONE_RESPONSAVEL", 20).add().de(N::Telefone).entrada(kEntradaTelefoneOrgao),
               txt("TIPO_INSC_EMPRESA", 20).add(),
               txt("CEP_EMPRESA", 20).add().de(N::Cep).entrada(kEntradaCepOrgao),
               txt("TELEFONE_EMPRESA", 20).add().de(N::Telefone).entrada(kEntradaTelefoneOrgao),
               txt("CODIGO_FPAS", 40).add(),
               txt("CODIGO_GPS", 40).add(),
               txt("CODIGO_CNAE", 7).add().de(N::Cnae),
               txt("EMPRESA", 40).add(),
               txt("CODIGO_RECOLHIMENTO", 500).add(),
               txt("CPF_GESTOR", 14).add().de(N::Cpf).mascara(kCpf).entrada(kEntradaCpfOrgao),
               txt("CREA", 12).add(),
               data("D_NASCIMENTO_RESPONSAVEL").add(),
               txt("NUMERO_RESPONSAVEL", 6).add(),
               txt("NUMERO", 6).add(),
               txt("CODIGO_IBGE", 7).add().de(N::Ibge),
               txt("CPF_RESPONSAVEL", 11).add().de(N::Cpf).zeros(11),
               txt("DIGITADO", 100).add(),
               txt("ULTIMO", 100).add(),
               txt("ASSINA1", 100).add(),
               txt("FUNCAO1", 100).add(),
               txt("REGISTRO1", 50).add(),
               txt("DIRF_RESPONSAVEL_NOME", 60).add(),
               txt("DIRF_RESPONSAVEL_CPF", 14)
                   .add()
                   .de(N::Cpf)
                   .mascara(kCpf)
                   .entrada(kEntradaCpfOrgao),
               txt("DIRF_RESPONSAVEL_DDD", 2).add(),
               txt("DIRF_RESPONSAVEL_TELEFONE", 9).add(),
               txt("DIRF_RESPONSAVEL_RAMAL", 6).add(),
               txt("DIRF_RESPONSAVEL_FAX", 9).add(),
               txt("DIRF_RESPONSAVEL_EMAIL", 50).add(),
           }),
      base("CENTROS", {"IDCENTRO"},
           {
               txt("IDCENTRO", 4).nn(),
               txt("CENTRO", 100).corta(P::PlanilhaServidores).corta(P::SistemaAntigo),
               txt("CODIGO_UA", 4).add(),
               txt("CNPJ_UA", 18).add().de(N::Cnpj).mascara(kCnpj),
               txt("DIGITADO", 100).add(),
               txt("ULTIMO", 100).add(),
               txt("SIOPE", 2).add(),
           }),
      base(
          "LOCACOES", {"IDLOCACAO"},
          {
              txt("IDLOCACAO", 4).nn(),
              txt("LOCACAO", 100).corta(P::PlanilhaServidores),
              txt("DIGITADO", 100).add(),
              txt("ULTIMO", 100).add(),
              txt("IDCENTRO", 4).add().nomeia("CENTROS", "IDCENTRO", "está na locação {IDLOCACAO}"),
              txt("IDCENTROcontrato", 4)
                  .add()
                  .nomeia("CENTROS", "IDCENTRO", "está na locação {IDLOCACAO}"),
              txt("IDCENTROcomissao", 4)
                  .add()
                  .nomeia("CENTROS", "IDCENTRO", "está na locação {IDLOCACAO}"),
              txt("IDSECRETARIA", 4)
                  .add()
                  .nomeia("SECRETARIAS", "IDSECRETARIA", "está na locação {IDLOCACAO}"),
          }),
      base("CARGOS", {"IDCARGO"},
           {
               txt("IDCARGO", 4).nn(),
               txt("CARGO", 100).corta(P::PlanilhaServidores),
               txt("CBO", 7).de(N::Cbo).entrada(kEntradaCbo),
               num("N_CARGA_HORARIA", 15, 2),
               txt("DIGITADO", 100).add(),
               txt("ULTIMO", 100).add(),
               txt("IDPCCS", 4).add().nomeia("PCCS", "IDPCCS", "está no cargo {IDCARGO}"),
               txt("CARGO_ESPECIFICACAO", 1).add(),
               txt("CARGO_ELEGIBILIDADE", 1).add(),
           }),
      base("FUNCOES", {"IDFUNCAO"},
           {
               txt("IDFUNCAO", 4).nn(),
               txt("FUNCAO", 100),
               txt("DIGITADO", 100).add(),
               txt("ULTIMO", 100).add(),
           }),
      base("COMISSOES", {"IDFUNCAO", "IDCOMISSAO"},
           {
               txt("IDFUNCAO", 4).nn().parteDe("FUNCOES", "IDFUNCAO", "tem o valor {IDCOMISSAO}"),
               txt("IDCOMISSAO", 4).nn(),
               txt("COMISSAO", 50),
               data("D_DATA"),
               num("N_VALOR", 15, 2).sinal(S::NaoNegativo),
           }),
      base("PCCS", {"IDPCCS"},
           {
               txt("IDPCCS", 4).nn(),
               txt("PCCS", 100).corta(P::PlanilhaServidores),
               txt("NIVEL", 50),
               txt("DIGITADO", 100).add(),
               txt("ULTIMO", 100).add(),
               txt("SIOPE_TIPOCATEGORIA", 200).add(),
               txt("SIOPE_CATEGORIAPROFISSIONAL", 200).add(),
               inteiro("I_TIPOCATEGORIA")
                   .add()
                   .nomeia("CATEGORIATIPO", "I_TIPO", "está no PCCS {IDPCCS}"),
               inteiro("I_CODIGOCATEGORIA")
                   .add()
                   .nomeia("CATEGORIACODIGO", "I_CODIGO", "está no PCCS {IDPCCS}"),
               txt("SIOPE", 1).add(),
           }),
      base("CLASSES", {"IDPCCS", "IDCLASSE"},
           {
               txt("IDPCCS", 4).nn().parteDe("PCCS", "IDPCCS", "tem a classe {IDCLASSE}"),
               txt("IDCLASSE", 4).nn(),
               txt("CLASSE", 50).corta(P::PlanilhaServidores),
               inteiro("I_ANO_INICIAL"),
               inteiro("I_ANO_FINAL"),
           }),
      base("REFERENCIAS", {"IDPCCS", "IDCLASSE", "IDREFERENCIA"},
           {
               txt("IDPCCS", 4)
                   .nn()
                   .parteDe("PCCS", "IDPCCS",
                            "tem a referência {IDREFERENCIA} da classe {IDCLASSE}"),
               txt("IDCLASSE", 4).nn(),
               txt("IDREFERENCIA", 4).nn(),
               data("D_DATA"),
               num("N_VALOR", 15, 2).sinal(S::NaoNegativo),
           }),
      // Not maintained by the system; read (first row) by the salary-portal export.
      base("OPCOES", {},
           {
               txt("TIRACCUSTO", 1),
           }),
      atualizacao("TESTE", {"CODIGO"},
                  {
                      txt("CODIGO", 2).nn(),
                      txt("DESCRICAO", 150),
                      blob("B_LOGO"),
                      num("N_VALOR", 15, 2),
                      inteiro("I_QUANTIDADE"),
                      data("D_DATA"),
                  }),
      atualizacao(
          "CONVENIOS", {"COD_CONVENIO"},
          {
              txt("COD_CONVENIO", 3).nn(),
              txt("CONVENIO", 100),
              txt("AGENCIA", 5).de(N::Agencia),
              txt("AGENCIA_DIGITO", 1).de(N::Digito).zeros(1).banco("EMPRESA_BANCO_CODIGO"),
              txt("CONTACORRENTE", 12).de(N::Conta),
              txt("CONTACORRENTE_DIGITO", 1).de(N::Digito).zeros(1).banco("EMPRESA_BANCO_CODIGO"),
              txt("EMPRESA", 30),
              txt("EMPRESA_CIDADE", 20),
              txt("EMPRESA_BANCO", 30),
              txt("EMPRESA_BANCO_CODIGO", 3)
                  .nomeia("BANCOS", "IDBANCO", "está no convênio {COD_CONVENIO}")
                  .porNumero(),
              txt("EMPRESA_ENDERECO", 30),
              txt("EMPRESA_NUMERO", 5),
              txt("EMPRESA_BAIRRO", 15),
              txt("EMPRESA_CEP1", 5),
              txt("EMPRESA_CEP2", 3),
              txt("EMPRESA_NUMEROCONVENIO", 6).de(N::Convenio),
              txt("EMPRESA_CNPJ", 14).de(N::Cnpj),
              txt("TIPO_COMPROMISSO", 2).add(),
              txt("CODIGO_COMPROMISSO", 4).add(),
              // The last remittance's sequential number: a count, never below 0.
              inteiro("REMESSA").add().sinal(S::NaoNegativo),
              inteiro("NSA").add().sinal(S::NaoNegativo),
          }),
      atualizacao(
          "USUARIOS_ACESSOS", {"IDUSUARIO", "ACESSO"},
          {
              txt("IDUSUARIO", 4).nn().parteDe("USUARIOS", "IDUSUARIO", "tem o acesso {ACESSO}"),
              txt("ACESSO", 100).nn(),
              txt("TITULO", 200),
          }),
      atualizacao(
          "MATERNIDADE", {"IDSERVIDOR", "MOVIMENTO"},
          {
              txt("IDSERVIDOR", 8)
                  .nn()
                  .parteDe("SERVIDORES", "IDSERVIDOR", "tem a licença maternidade {MOVIMENTO}"),
              txt("MOVIMENTO", 2).nn(),
              data("D_AFASTAMENTO"),
              data("D_RETORNO"),
          }),
      atualizacao("GRUPOCENTROS", {"IDGRUPO"},
                  {
                      txt("IDGRUPO", 4).nn(),
                      txt("GRUPO", 150),
                  }),
      atualizacao("GCENTROS", {"IDGRUPO", "IDCENTRO"},
                  {
                      txt("IDGRUPO", 4)
                          .nn()
                          .parteDe("GRUPOCENTROS", "IDGRUPO", "tem o centro de custos {IDCENTRO}"),
                      txt("IDCENTRO", 4)
                          .nn()
                          .nomeia("CENTROS", "IDCENTRO", "está no grupo de centros {IDGRUPO}"),
                  }),
      atualizacao("SECRETARIAS", {"IDSECRETARIA"},
                  {
                      txt("IDSECRETARIA", 4).nn(),
                      txt("SECRETARIA", 100),
                      txt("DIGITADO", 100),
                      txt("ULTIMO", 100),
                  }),
      atualizacao("GRUPOS", {"IDGRUPO"},
                  {
                      txt("IDGRUPO", 3).nn(),
                      txt("GRUPO", 100),
                      txt("DIGITADO", 100).add(),
                      txt("ALTERADO", 100).add(),
                  }),
      atualizacao(
          "GRUPOSSERVIDORES", {"IDGRUPO", "IDSERVIDOR"},
          {
              txt("IDGRUPO", 3).nn().parteDe("GRUPOS", "IDGRUPO", "tem o servidor {IDSERVIDOR}"),
              txt("IDSERVIDOR", 8)
                  .nn()
                  .nomeia("SERVIDORES", "IDSERVIDOR", "está no grupo de servidores {IDGRUPO}"),
              txt("DIGITADO", 100).add(),
              txt("ALTERADO", 100).add(),
          }),
      atualizacao("TIPOCOMPROVANTE", {},
                  {
                      txt("IDTIPO", 3).nn(),
                      txt("TIPO", 100),
                      txt("DIGITADO", 100),
                      txt("ALTERADO", 100),
                  }),
      atualizacao(
          "LOTESHOLERITES", {},
          {
              txt("IDLOTE", 9).nn(),
              txt("DESCRICAO", 100),
              txt("IDTIPO", 3)
                  .nomeia("TIPOCOMPROVANTE", "IDTIPO", "está no lote de holerites {IDLOTE}"),
              txt("DIGITADO", 100),
              txt("ALTERADO", 100),
              txt("MES", 2).add().periodoCom("ANO"),
              txt("ANO", 4).add(),
              data("D_TRANSMISSAO").add(),
          }),
      atualizacao("SIOPE_LOCALEXERCICIO", {"CODIGO"},
                  {
                      txt("CODIGO", 8).nn(),
                      txt("DESCRICAO", 200).corta(P::PlanilhaSiope),
                      txt("DIGITADO", 100),
                      txt("ALTERADO", 100),
                  }),
      atualizacao("CATEGORIATIPO", {"I_TIPO"},
                  {
                      inteiro("I_TIPO").nn(),
                      txt("TIPO", 500).corta(P::PlanilhaSiope),
                      txt("DIGITADO", 100),
                      txt("ALTERADO", 100),
                  }),
      atualizacao("CATEGORIACODIGO", {"I_CODIGO"},
                  {
                      inteiro("I_CODIGO").nn(),
                      txt("CATEGORIA", 500).corta(P::PlanilhaSiope),
                      txt("DIGITADO", 100),
                      txt("ALTERADO", 100),
                  }),
      atualizacao("SUSTADO", {"IDSERVIDOR", "MOVIMENTO"},
                  {
                      txt("IDSERVIDOR", 8)
                          .nn()
                          .parteDe("SERVIDORES", "IDSERVIDOR", "tem o afastamento {MOVIMENTO}"),
                      txt("MOVIMENTO", 2).nn(),
                      data("D_AFASTAMENTO"),
                      data("D_RETORNO"),
                      txt("MOVIMENTO_SEFIP", 2).add(),
                  }),
      atualizacao("IMPORTANDO_SERVIDORES", {"ORD"},
                  {
                      inteiro("ORD").nn(),
                      inteiro("MAT"),
                      txt("NOME", 100),
                      txt("IDCARGO", 4),
                      txt("CARGO", 100),
                      txt("IDLOCACAO", 4),
                      txt("ORGAO", 50),
                      txt("IDCENTRO", 4),
                      num("N_VENCIMENTOS", 15, 2),
                      num("N_HORAS_EXTRAS", 15, 2),
                      num("N_TERCO_FERIAS", 15, 2),
                      num("N_DECIMO_PROPORCIONAL", 15, 2),
                      num("N_FALTAS", 15, 2),
                      num("N_REMUNERACAO", 15, 2),
                      num("N_REEMB_DESC_FALTA", 15, 2),
                      num("N_TOTAL_REMUNERACAO", 15, 2),
                      num("N_PENSAO", 15, 2),
                      num("N_IRRF", 15, 2),
                      num("N_INSS", 15, 2),
                      num("N_PAG_INDEV", 15, 2),
                      num("N_SAL_LIQUIDO", 15, 2),
                      txt("QF", 1),
                      txt("PORCENTAGEM", 100),
                      data("D_ADMISSAO"),
                      txt("OBSERVACOES", 255),
                      txt("QHE", 3),
                      txt("CPF", 14),
                      txt("DADOS_BANCARIOS", 30),
                      txt("NIT_PIS_PASEP", 20),
                      data("D_NASCIMENTO"),
                      txt("LOCACAO", 100).add(),
                      txt("CENTRO", 100).add(),
                  }),
      atualizacao("RUBRI_CONSIGNADOS", {"I_IDSERVIDOR", "I_MES", "I_ANO", "I_IDEVENTO"},
                  {
                      // The employee and the event as the sheet's line gave them, as
                      // numbers; a line is kept for an employee or event the registers lack
                      // (why it was not booked), and event 0 when it named no lender. A list
                      // of what an import did not book, no register's: a line goes with the
                      // employee, event or period it names, and never keeps one.
                      inteiro("I_IDSERVIDOR")
                          .nn()
                          .acompanha("SERVIDORES", "IDSERVIDOR",
                                     "tem consignado não importado em {I_MES}/{I_ANO}")
                          .porNumero()
                          .comoVeio(),
                      inteiro("I_MES").nn().periodoCom("I_ANO"),
                      inteiro("I_ANO").nn(),
                      inteiro("I_IDEVENTO")
                          .nn()
                          .acompanha("EVENTOS", "IDEVENTO",
                                     "está no consignado não importado do servidor {I_IDSERVIDOR} "
                                     "em {I_MES}/{I_ANO}")
                          .porNumero()
                          .comoVeio(),
                      // A line rejected for its negative instalment is kept with it.
                      num("N_VALOR", 15, 2),
                      txt("CPF", 14),
                      inteiro("I_PRAZO").sinal(S::NaoNegativo),
                      inteiro("I_PRAZO_TOTAL").sinal(S::NaoNegativo),
                  }),
      atualizacao("USUARIOS_CENTROS", {"IDUSUARIO", "IDCENTRO"},
                  {
                      txt("IDUSUARIO", 4)
                          .nn()
                          .parteDe("USUARIOS", "IDUSUARIO", "tem o centro de custos {IDCENTRO}"),
                      txt("IDCENTRO", 4)
                          .nn()
                          .nomeia("CENTROS", "IDCENTRO",
                                  "está nos centros de custos do usuário {IDUSUARIO}"),
                  }),
  }));
  return t;
}

QHash<QString, const Coluna*> indice() {
  QHash<QString, const Coluna*> h;
  for (const Tabela& t : todas())
    for (const Coluna& c : t.colunas)
      h.insert(t.nome + u'.' + c.nomeMaiusculo(), &c);
  return h;
}

}  // namespace

QString Coluna::tipoSql() const {
  switch (tipo) {
    case Tipo::Texto:
      return QStringLiteral("VARCHAR(%1)").arg(tamanho);
    case Tipo::Inteiro:
      return QStringLiteral("INTEGER");
    case Tipo::Numerico:
      return QStringLiteral("NUMERIC(%1,%2)").arg(tamanho).arg(escala);
    case Tipo::Data:
      return QStringLiteral("DATE");
    case Tipo::Blob:
      return QStringLiteral("BLOB");
    case Tipo::BlobBinario:
      return QStringLiteral("BLOB SUB_TYPE BINARY");
  }
  return {};
}

QString Coluna::definicaoSql() const {
  QString tipoInicial = tipoSql();
  if (tamanhoOriginal > 0) tipoInicial = QStringLiteral("VARCHAR(%1)").arg(tamanhoOriginal);
  return nome + u' ' + tipoInicial + (naoNula ? QStringLiteral(" NOT NULL") : QString());
}

QString Coluna::comoNomeada() const {
  if (faixa > 0 && !rotulo.isEmpty())
    return QStringLiteral("o campo %1 da faixa %2").arg(rotulo).arg(faixa);
  return QStringLiteral("a coluna ") + nomeMaiusculo();
}

const Corte* Coluna::corte(Caminho caminho) const {
  for (const Corte& c : cortes)
    if (c.caminho == caminho) return &c;
  return nullptr;
}

qint64 Coluna::maximo() const {
  if (tipo == Tipo::Inteiro) return std::numeric_limits<qint32>::max();
  qint64 m = 1;
  for (int i = 0; i < tamanho; ++i)
    m *= 10;
  return m - 1;
}

const Coluna* Tabela::coluna(const QString& n) const {
  // Compared in place: every row a path writes asks it for each of its values.
  for (const Coluna& c : colunas)
    if (c.nome.compare(n, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

QVector<const Coluna*> FaixaDaTabela::colunas() const {
  return QVector<const Coluna*>{inicio, fim} + valores;
}

QVector<FaixaDaTabela> Tabela::faixas() const {
  QVector<FaixaDaTabela> r;
  for (const Coluna& c : colunas) {
    if (c.faixa <= 0) continue;
    if (r.size() < c.faixa) r.resize(c.faixa);
    FaixaDaTabela& f = r[c.faixa - 1];
    f.numero = c.faixa;
    if (c.naFaixa == NaFaixa::Inicio)
      f.inicio = &c;
    else if (c.naFaixa == NaFaixa::Fim)
      f.fim = &c;
    else
      f.valores << &c;
  }
  return r;
}

QString Tabela::criacaoSql() const {
  QStringList linhas;
  for (const Coluna& c : colunas)
    if (!c.adicionada) linhas << QStringLiteral("  ") + c.definicaoSql();
  if (base && !chave.isEmpty())
    linhas << QStringLiteral("  CONSTRAINT %1 PRIMARY KEY (%2)")
                  .arg(nomeChave(), chave.join(QStringLiteral(", ")));
  return QStringLiteral("CREATE TABLE %1 (\n%2)").arg(nome, linhas.join(QStringLiteral(",\n")));
}

QString Tabela::chaveSql() const {
  return QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 PRIMARY KEY (%3)")
      .arg(nome, nomeChave(), chave.join(QStringLiteral(", ")));
}

const QVector<Tabela>& Tabelas() {
  return todas();
}

const Tabela* ProcuraTabela(const QString& tabela) {
  const QString t = tabela.trimmed().toUpper();
  for (const Tabela& x : todas())
    if (x.nome == t) return &x;
  return nullptr;
}

const Coluna* Procura(const QString& tabela, const QString& coluna) {
  static const QHash<QString, const Coluna*> h = indice();
  return h.value(tabela.trimmed().toUpper() + u'.' + coluna.trimmed().toUpper(), nullptr);
}

int Largura(const QString& tabela, const QString& coluna) {
  const Coluna* c = Procura(tabela, coluna);
  if (!c)
    throw std::logic_error(
        QStringLiteral("Coluna não declarada: %1.%2").arg(tabela, coluna).toStdString());
  return c->tamanho;
}

QVector<const Coluna*> QuemNomeia(const QString& tabela, const QString& coluna) {
  QVector<const Coluna*> r;
  const QString t = tabela.toUpper(), c = coluna.toUpper();
  for (const Tabela& x : todas())
    for (const Coluna& y : x.colunas)
      if (y.nomeiaTabela == t && y.nomeiaColuna == c) r << &y;
  return r;
}

QStringList ComPapel(const QString& tabela, Papel papel) {
  QStringList r;
  if (const Tabela* t = ProcuraTabela(tabela))
    for (const Coluna& c : t->colunas)
      if (c.tem(papel)) r << c.nomeMaiusculo();
  return r;
}

QString Referencia::nome() const {
  return tabela + u'.' + colunas.join(u'+');
}

namespace {

// The digits of a whole number from 0 on without the zeros in front ("" for zero); none for a
// text that is no such number.
std::optional<QString> semZeros(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  for (const QChar c : t)
    if (c < u'0' || c > u'9') return std::nullopt;
  qsizetype i = 0;
  while (i < t.size() && t[i] == u'0')
    ++i;
  return t.mid(i);
}

// The number of `valor` as column `c` keeps it: an INTEGER's digits, or a text's zero-filled
// to its width; empty for zero (none), for no number and for one the column cannot hold.
QString comoNumero(const QString& valor, const Coluna* c) {
  const std::optional<QString> d = semZeros(valor);
  if (!d || d->isEmpty() || !c) return {};
  if (c->tipo == Tipo::Inteiro) return d->size() <= 9 ? *d : QString();
  if (c->tipo == Tipo::Texto && d->size() <= c->tamanho) return d->rightJustified(c->tamanho, u'0');
  return {};
}

// The number column `c` of the row under `alias` holds, as SQL text without zeros in front.
QString numeroSql(const QString& alias, const Coluna* c) {
  const QString coluna = alias + u'.' + (c ? c->nomeMaiusculo() : QString());
  const QString texto = c && c->tipo != Tipo::Texto
                            ? QStringLiteral("CAST(%1 AS VARCHAR(20))").arg(coluna)
                            : QStringLiteral("TRIM(%1)").arg(coluna);
  return QStringLiteral("TRIM(LEADING '0' FROM %1)").arg(texto);
}

}  // namespace

QString ChaveNomeada(const Coluna& c, const QString& valor) {
  if (c.formaNomeada == Forma::Igual) return valor.trimmed();
  return comoNumero(valor, Procura(c.nomeiaTabela, c.nomeiaColuna));
}

QString Referencia::valorQueNomeia(int i, const QString& chave) const {
  if (forma == Forma::Igual) return chave;
  return comoNumero(chave, Procura(tabela, colunas.value(i)));
}

QString Referencia::chaveNomeada(int i, const QString& valor) const {
  if (forma == Forma::Igual) return valor;
  return comoNumero(valor, Procura(nomeada, chave.value(i)));
}

QString Referencia::liga(int i, const QString& n, const QString& quem) const {
  if (forma == Forma::Igual)
    return QStringLiteral("%1.%2 = %3.%4").arg(n, chave.value(i), quem, colunas.value(i));
  return numeroSql(n, Procura(nomeada, chave.value(i))) + QStringLiteral(" = ") +
         numeroSql(quem, Procura(tabela, colunas.value(i)));
}

QString Referencia::liga(const QString& n, const QString& quem) const {
  QStringList r;
  for (int i = 0; i < colunas.size(); ++i)
    r << liga(i, n, quem);
  return r.join(QStringLiteral(" AND "));
}

const QVector<Referencia>& Referencias() {
  static const QVector<Referencia> r = [] {
    QVector<Referencia> v;
    for (const Tabela& t : todas())
      for (const Coluna& c : t.colunas)
        if (!c.nomeiaTabela.isEmpty())
          v << Referencia{t.nome,      {c.nomeMaiusculo()}, c.nomeiaTabela, {c.nomeiaColuna},
                          c.aoExcluir, c.ondeNomeia,        c.formaNomeada, c.nomeiaComoVeio};
    for (const Composta& c : kCompostas) {
      Referencia x{QString::fromLatin1(c.tabela),
                   {},
                   QString::fromLatin1(c.nomeada),
                   {},
                   c.aoExcluir,
                   QString::fromUtf8(c.onde),
                   c.forma,
                   c.comoVeio};
      for (const char* col : c.colunas)
        x.colunas << QString::fromLatin1(col);
      for (const char* col : c.chave)
        x.chave << QString::fromLatin1(col);
      if (x.chave.isEmpty()) x.chave = x.colunas;
      v << x;
    }
    return v;
  }();
  return r;
}

QVector<const Referencia*> ReferenciasA(const QString& tabela) {
  QVector<const Referencia*> r;
  const QString t = tabela.trimmed().toUpper();
  for (const Referencia& x : Referencias())
    if (x.nomeada == t) r << &x;
  return r;
}

namespace {

// The references of several columns, by the naming table (`deQuem`) or by the named one.
const QVector<const Referencia*>& compostas(const QString& tabela, bool deQuem) {
  using PorTabela = QHash<QString, QVector<const Referencia*>>;
  static const std::pair<PorTabela, PorTabela> porTabela = [] {
    std::pair<PorTabela, PorTabela> r;
    for (const Referencia& x : Referencias())
      if (x.colunas.size() > 1) {
        r.first[x.tabela] << &x;
        r.second[x.nomeada] << &x;
      }
    return r;
  }();
  static const QVector<const Referencia*> nenhuma;
  const PorTabela& p = deQuem ? porTabela.first : porTabela.second;
  const auto achada = p.constFind(tabela.trimmed().toUpper());
  return achada == p.constEnd() ? nenhuma : *achada;
}

}  // namespace

const QVector<const Referencia*>& CompostasDe(const QString& tabela) {
  return compostas(tabela, true);
}

const QVector<const Referencia*>& CompostasA(const QString& tabela) {
  return compostas(tabela, false);
}

QStringList ColunasEntreChaves(const QString& texto) {
  QStringList r;
  for (qsizetype i = texto.indexOf(u'{'); i >= 0; i = texto.indexOf(u'{', i + 1)) {
    const qsizetype fim = texto.indexOf(u'}', i);
    if (fim < 0) break;
    const QString coluna = texto.mid(i + 1, fim - i - 1).toUpper();
    if (!r.contains(coluna)) r << coluna;
  }
  return r;
}

QString Preenche(const QString& texto, const std::function<QString(const QString&)>& valor) {
  QString r = texto;
  for (const QString& coluna : ColunasEntreChaves(texto))
    r.replace(u'{' + coluna + u'}', valor(coluna), Qt::CaseInsensitive);
  return r;
}

}  // namespace colunas
