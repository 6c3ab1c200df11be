#include "app/nucleo/uGlobal.h"

#include <QDir>

#include "app/dados/CaminhoNoSistema.h"
#include "app/dados/EsperaConexao.h"
#include "app/dados/EsperaResposta.h"
#include "app/dados/Leituras.h"
#include "app/esquema/EventosSistema.h"
#include "app/naturezas/NaturezasCadastro.h"
#include "app/nucleo/LogNucleo.h"
#include "app/nucleo/uConfiguracoesNumericas.h"
#include "app/nucleo/uIniWindows.h"
#include "app/nucleo/uPerfilCliente.h"
#include "app/nucleo/uTitulosConcediveis.h"

TGlobais Global;

void ReiniciaGlobais() {
  Global = TGlobais{};
  DefineJanelasConcedidas(std::nullopt);
}

namespace {

// A profile value its kind refuses, told at start-up with the settings out of their range,
// with what the system does with it.
void avisaPerfil(TGlobais& g, const QString& arquivo, const QString& chave, const QString& problema,
                 const QString& consequencia = QStringLiteral(
                     "nenhum arquivo gerado a aceita, e o sistema a usa como está")) {
  const QString aviso = QStringLiteral("A configuração %1 (seção [%2] de %3): %4; %5.")
                            .arg(chave, SecaoPerfil(g.CodigoCliente),
                                 QDir::toNativeSeparators(arquivo), problema, consequencia);
  qCWarning(lcNucleo).noquote() << aviso;
  g.AvisosConfiguracao << aviso;
}

// A profile value of a kind, as the registers keep it when its kind reads it (the body's CNPJ
// is the key of its row, punctuated as the register keeps it, however the profile writes it);
// kept as written, and told, when it does not.
QString doPerfil(TGlobais& g, const QString& arquivo, const ChavePerfilIdentificador& c,
                 const QString& valor) {
  const arquivos::ParaGuardar p =
      arquivos::ParaOCadastro(c.tabela, c.coluna, valor, arquivos::Origem{arquivos::Forma::Perfil});
  if (p.vazio) return valor.trimmed();
  if (!p.problema.isEmpty()) {
    avisaPerfil(g, arquivo, c.chave, p.problema);
    return valor.trimmed();
  }
  return p.valor;
}

// A settings file that is there but cannot be read, told at start-up with the settings out
// of their range: the program goes on as without it, and says what that means.
// `oQueFazer`: the judge's advice for a fault of the machine (a file the account may not read);
// empty for a file that is no text, which is saved as text again.
void avisaIlegivel(TGlobais& g, const QString& arquivo, const QString& motivo,
                   const QString& oQueFazer, const QString& semEle) {
  const QString fazer = !oQueFazer.isEmpty()
                            ? oQueFazer
                            : QStringLiteral(
                                  "Abra-o no Bloco de Notas e salve-o como texto (codificação "
                                  "ANSI ou Unicode), ou escreva-o de novo.");
  const QString aviso = QStringLiteral(
                            "O arquivo %1 não pôde ser lido: %2. O sistema segue como se ele não "
                            "existisse: %3. %4")
                            .arg(QDir::toNativeSeparators(arquivo), motivo, semEle, fazer);
  qCWarning(lcNucleo).noquote() << aviso;
  g.AvisosConfiguracao << aviso;
}

// The lines of a settings file whose reading is in doubt (a UTF-8 file with a character cut),
// told at start-up with the settings out of their range.
void avisaLeitura(TGlobais& g, const IniWindows& ini, const QString& arquivo) {
  for (const QString& aviso : ini.avisosDeLeitura(arquivo)) {
    qCWarning(lcNucleo).noquote() << aviso;
    g.AvisosConfiguracao << aviso;
  }
}

// The network mode's folder on the server as clientes.ini gives it: a whole path on the server
// (from the root of a Linux server, from a drive letter of a Windows one); a relative one names no
// folder the server can find, and is told and not used.
QString pastaNoServidor(TGlobais& g, const QString& valor, const QString& arquivo) {
  const QString pasta = valor.trimmed();
  if (pasta.isEmpty() || CaminhoCompletoNoServidor(pasta)) return pasta;
  const QString aviso =
      QStringLiteral(
          "A configuração pasta_servidor (seção [dados_cliente] de %1) vale \"%2\", que não é "
          "o caminho completo de uma pasta no servidor (a partir da raiz, \"/\", num servidor "
          "Linux, ou da letra do disco, como \"C:\\\", num servidor Windows): o "
          "sistema não a usa e procura o banco de dados no servidor na pasta de mesmo caminho "
          "que a pasta do programa.")
          .arg(QDir::toNativeSeparators(arquivo), pasta);
  qCWarning(lcNucleo).noquote() << aviso;
  g.AvisosConfiguracao << aviso;
  return {};
}

}  // namespace

bool CaminhoCompletoNoServidor(const QString& pasta) {
  if (pasta.startsWith(u'/') || pasta.startsWith(u'\\')) return true;
  // A Windows server's drive: "C:\\Folha" or "C:/Folha".
  return pasta.size() >= 3 && pasta[0].isLetter() && pasta[1] == u':' &&
         (pasta[2] == u'\\' || pasta[2] == u'/');
}

const QVector<ChavePerfilIdentificador>& ChavesIdentificadorasDoPerfil() {
  const QString orgao = QStringLiteral("ORGAO");
  static const QVector<ChavePerfilIdentificador> c{
      {QStringLiteral("OrgaoCNPJ"), orgao, QStringLiteral("IDORGAO"), &TPerfilCliente::OrgaoCNPJ,
       &TGlobais::OrgaoCNPJ},
      {QStringLiteral("OrgaoCEP"), orgao, QStringLiteral("CEP_EMPRESA"), &TPerfilCliente::OrgaoCEP,
       &TGlobais::OrgaoCEP},
      {QStringLiteral("OrgaoTelefone"), orgao, QStringLiteral("TELEFONE_EMPRESA"),
       &TPerfilCliente::OrgaoTelefone, &TGlobais::OrgaoTelefone},
      {QStringLiteral("OrgaoCodigoIBGE"), orgao, QStringLiteral("CODIGO_IBGE"),
       &TPerfilCliente::OrgaoCodigoIBGE, &TGlobais::OrgaoCodigoIBGE},
      {QStringLiteral("OrgaoResponsavelCPF"), orgao, QStringLiteral("DIRF_RESPONSAVEL_CPF"),
       &TPerfilCliente::OrgaoResponsavelCPF, &TGlobais::OrgaoResponsavelCPF},
  };
  return c;
}

void InitializeGlobals() {
  // The program folder is where the process was started, not where its file lies.
  InitializeGlobals(QDir::currentPath());
}

void InitializeGlobals(const QString& pastaSistema) {
  TGlobais& g = Global;

  // The program folder.
  g.PastaSistema = caminho::NoSistema(pastaSistema);

  // The installation file; everything takes its default when the file or a key is missing.
  IniWindows ini;
  const QString clientes = QDir(g.PastaSistema).filePath(QStringLiteral("clientes.ini"));
  if (QString motivo, fazer; ini.ler(clientes, &motivo, &fazer) == IniWindows::Leitura::Ilegivel)
    avisaIlegivel(g, clientes, motivo, fazer,
                  QStringLiteral("código de instalação 0, modo local (o banco de dados desta "
                                 "pasta), senhas e opções padrão"));
  avisaLeitura(g, ini, clientes);
  const LeitorConfiguracao numeros(ini, clientes, &g.AvisosConfiguracao);
  const QString dados = QStringLiteral("dados_cliente");
  const int codigo = numeros.inteiro(dados, QStringLiteral("codigo"), 0);
  const bool web = numeros.logico(dados, QStringLiteral("web"), false);
  const bool rede = numeros.logico(dados, QStringLiteral("rede"), false);
  const QString ipnome = ini.lerTexto(dados, QStringLiteral("ipnome"));
  g.PastaServidor =
      pastaNoServidor(g, ini.lerTexto(dados, QStringLiteral("pasta_servidor")), clientes);

  // Secrets and installation-wide values. Their defaults are the values every
  // installation had; an installation changes them in clientes.ini, section instalacao.
  const QString inst = QStringLiteral("instalacao");
  g.UsuarioBanco = ini.lerTexto(inst, QStringLiteral("usuario_banco"), QStringLiteral("sysdba"));
  g.SenhaBanco = ini.lerTexto(inst, QStringLiteral("senha_banco"), QStringLiteral("quillbarn"));
  g.BancoTamaril = ini.lerTexto(inst, QStringLiteral("banco_tamaril"),
                                QDir(g.PastaSistema).filePath(QStringLiteral("TAMARIL.FDB")));
  g.EsperaBloqueio = numeros.inteiro(inst, QStringLiteral("espera_bloqueio"),
                                     bd::ParametrosConexao::kEsperaBloqueioPadrao);
  bd::DefineEsperaConexao(
      numeros.inteiro(inst, QStringLiteral("espera_conexao"), bd::kEsperaConexaoPadrao));
  bd::DefineEsperaResposta(
      numeros.inteiro(inst, QStringLiteral("espera_resposta"), bd::kEsperaRespostaPadrao));
  g.SenhaImportacao =
      ini.lerTexto(inst, QStringLiteral("senha_importacao"), QString::fromLatin1(kSenhaImportacao));

  // Maintenance password of the risky tools.
  g.SenhaManutencao =
      ini.lerTexto(inst, QStringLiteral("senha_manutencao"), QStringLiteral("TRIMBALOQUEZ"));
  // Operator code of the bulk payroll tools.
  g.SenhaOperador = ini.lerTexto(inst, QStringLiteral("senha_operador"), QStringLiteral("3140526"));
  // The message line of every payslip sent to Bradesco's payslip service.
  g.MensagemHolerite = ini.lerTexto(QStringLiteral("bancos"), QStringLiteral("mensagem_holerite"));

  // Nobody logged in yet; the alternating colours of report rows and the column headers.
  g.LoginEfetuado = false;
  g.AlternaCorFaixa = true;
  g.AlternaCorSubFaixa = true;
  g.CorFaixa1 = QStringLiteral("clSilver");
  g.CorFaixa2 = QStringLiteral("clWhite");
  g.CorSubFaixa1 = QStringLiteral("clSkyBlue");
  g.CorSubFaixa2 = QStringLiteral("clWhite");
  g.CorCabecalhoColunas = QStringLiteral("clSilver");
  g.TituloRelatorio.clear();

  // The state printed in report headers, the key of the stored password form, the title.
  g.NomeEstado =
      ini.lerTexto(inst, QStringLiteral("nome_estado"), QStringLiteral("ESTADO DE ALAGOAS"));
  g.ChaveSenha = kChaveSenha;
  g.TituloSistema = QString::fromUtf8(kTituloSistema);

  // The installation code and how the database is reached (web, network, local).
  g.CodigoCliente = codigo;
  g.ModoWeb = web;
  g.ModoRede = rede;

  // The installation profile of the code, when the profiles file has one.
  IniWindows perfis;
  const QString arquivoPerfis = QDir(g.PastaSistema).filePath(QString::fromLatin1(kArquivoPerfis));
  if (QString motivo, fazer;
      perfis.ler(arquivoPerfis, &motivo, &fazer) == IniWindows::Leitura::Ilegivel)
    avisaIlegivel(g, arquivoPerfis, motivo, fazer,
                  QStringLiteral("sem perfil da instalação, sem o nome do órgão e sem "
                                 "competências para escolher na entrada"));
  avisaLeitura(g, perfis, arquivoPerfis);
  if (const auto p = LePerfilCliente(perfis, codigo, arquivoPerfis, &g.AvisosConfiguracao)) {
    g.OrgaoIdEmpresa = p->OrgaoIdEmpresa;
    g.OrgaoCodigoUA = p->OrgaoCodigoUA;
    g.OrgaoNome = p->OrgaoNome;
    g.OrgaoEndereco = p->OrgaoEndereco;
    g.OrgaoBairro = p->OrgaoBairro;
    g.OrgaoCidade = p->OrgaoCidade;
    g.OrgaoUF = p->OrgaoUF;
    g.OrgaoEmail = p->OrgaoEmail;
    g.OrgaoResponsavel = p->OrgaoResponsavel;
    g.NomeFundoPrevidencia = p->NomeFundoPrevidencia;
    g.BancoRemoto = p->BancoRemoto;
    g.ServidorBanco = p->ServidorBanco.isEmpty() ? ipnome : p->ServidorBanco;
    g.SeparadorServidor = p->SeparadorServidor;
    g.MesDe30Dias = p->MesDe30Dias;
    g.DecimoAniversarioPadrao = p->DecimoAniversarioPadrao;
    g.NSAAutomatico = p->NSAAutomatico;
    g.CodigoEmpresaHolerite = p->CodigoEmpresaHolerite;
    // The identifiers read by their kinds, each named when its kind refuses it.
    for (const ChavePerfilIdentificador& c : ChavesIdentificadorasDoPerfil())
      g.*c.global = doPerfil(g, arquivoPerfis, c, (*p).*c.perfil);
    g.ListaOrgaos = arquivos::LeUnidades(p->ListaOrgaos);
    for (const arquivos::UnidadeAutonoma& u : g.ListaOrgaos)
      if (!u.problemaNaPartida.isEmpty())
        avisaPerfil(g, arquivoPerfis, u.chave, u.problemaNaPartida);
    // Each period read as every period is, in the one form the login and the tools take; one
    // that is no period is told and not offered.
    for (int i = 0; i < p->ListaCompetencias.size(); ++i) {
      QString problema;
      const Periodo periodo = Periodo::Le(p->ListaCompetencias[i], leitura::Meses::DaFolha,
                                          Periodo::Forma::Livre, &problema);
      if (periodo.valido() && g.ListaCompetencias.contains(periodo.texto()))
        avisaPerfil(g, arquivoPerfis, QStringLiteral("ListaCompetencias%1").arg(i + 1),
                    QStringLiteral("competência %1 repetida").arg(periodo.texto()),
                    QStringLiteral("a entrada a oferece uma vez"));
      else if (periodo.valido())
        g.ListaCompetencias << periodo.texto();
      else
        avisaPerfil(g, arquivoPerfis, QStringLiteral("ListaCompetencias%1").arg(i + 1), problema,
                    QStringLiteral("a entrada não a oferece"));
    }
    // The years likewise, each read as every year is.
    for (int i = 0; i < p->ListaAnos.size(); ++i) {
      QString problema;
      if (const auto ano = leitura::LeAno(p->ListaAnos[i], &problema))
        g.ListaAnos << QString::number(*ano);
      else
        avisaPerfil(g, arquivoPerfis, QStringLiteral("ListaAnos%1").arg(i + 1), problema,
                    QStringLiteral("as listas de anos não o oferecem"));
    }
    g.EventoConsignadoBB = p->EventoConsignadoBB;
    g.EventoConsignadoCaixa = p->EventoConsignadoCaixa;
    g.EventoConsignadoBradesco = p->EventoConsignadoBradesco;
    g.EventoConsignadoBradescoFinanciamento = p->EventoConsignadoBradescoFinanciamento;
    g.EventoConsignadoBMG = p->EventoConsignadoBMG;
    g.EventoConsignadoBV = p->EventoConsignadoBV;
  }

  // The built-in system events.
  for (int i = 1; i <= 20; ++i) {
    const TEventoSistema e = EventoSistemaPadrao(i);
    g.EventosSistemaCodigos[i] = e.Codigo;
    g.EventosSistemaNomes[i] = e.Nome;
    g.EventosSistemaTipos[i] = e.Tipo;
  }
}
