#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cassert>

#include "app/dados/Conexao.h"
#include "app/dados/Periodo.h"
#include "app/dados/uDinheiro.h"
#include "app/naturezas/UnidadeAutonoma.h"

// The process-wide state that windows hand to one another: installation settings read at
// start, the logged-in user and the payroll period, and the request and lookup values a
// window writes just before the next one reads them. Everything runs on the interface
// thread; a writer assigns and the next reader reads. The names are the ones every form
// uses.

// An array indexed from 1, as the system-event tables are numbered.
template <typename T, int N>
class ArrayDeUm {
 public:
  T& operator[](int i) {
    assert(i >= 1 && i <= N);
    return itens_[std::size_t(i - 1)];
  }
  const T& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return itens_[std::size_t(i - 1)];
  }
  static constexpr int tamanho() { return N; }
  auto begin() { return itens_.begin(); }
  auto end() { return itens_.end(); }
  auto begin() const { return itens_.begin(); }
  auto end() const { return itens_.end(); }

 private:
  std::array<T, N> itens_{};
};

// The payslip batch picked in its lookup.
struct TLoteSelecionado {
  QString Codigo, Descricao, CodigoTipoComprovante, TipoComprovante, Mes, Ano, DataTransmissao;
};

struct TGlobais {
  // --- Installation and employing body (set once at start) ---
  QString TituloSistema;
  int CodigoCliente = 0;
  QString PastaSistema;
  QString OrgaoIdEmpresa, OrgaoCNPJ, OrgaoCodigoUA, OrgaoNome;
  QString OrgaoEndereco, OrgaoBairro, OrgaoCidade, OrgaoUF, OrgaoTelefone, OrgaoCEP, OrgaoEmail;
  QString OrgaoCodigoIBGE, OrgaoResponsavel, OrgaoResponsavelCPF;
  QString NomeEstado;
  QString NomeFundoPrevidencia;
  // The autonomous units, each line of the profile read once (UnidadeAutonoma).
  arquivos::Unidades ListaOrgaos;
  QStringList ListaCompetencias;
  QStringList ListaAnos;
  QString CodigoEmpresaHolerite;
  bool MesDe30Dias = false;
  bool DecimoAniversarioPadrao = false;
  bool NSAAutomatico = false;
  int EventoConsignadoBB = 0, EventoConsignadoCaixa = 0, EventoConsignadoBradesco = 0,
      EventoConsignadoBradescoFinanciamento = 0, EventoConsignadoBMG = 0, EventoConsignadoBV = 0;
  ArrayDeUm<QString, 20> EventosSistemaCodigos, EventosSistemaNomes, EventosSistemaTipos;
  QString SenhaManutencao;
  // The operator code the payroll tools ask for (seven digits): event launch, payroll
  // deletion.
  QString SenhaOperador;
  QString MensagemHolerite;  // [bancos] mensagem_holerite
  int ChaveSenha = 0;

  // --- Installation mode and database location ---
  bool ModoWeb = false;
  bool ModoRede = false;
  QString BancoRemoto;
  QString ServidorBanco;
  QString SeparadorServidor;
  // Network mode: the folder of the database on the server ([dados_cliente] pasta_servidor of
  // clientes.ini), where every workstation's program finds the one database of the
  // installation; empty, the folder of the same path as this program folder.
  QString PastaServidor;
  // Database administrator's credentials and the legacy client database of the imports:
  // installation settings, never shown.
  QString UsuarioBanco;
  QString SenhaBanco;
  QString BancoTamaril;
  // Seconds a statement waits for a row another workstation holds before it gives up and
  // says who holds it.
  int EsperaBloqueio = bd::ParametrosConexao::kEsperaBloqueioPadrao;
  // Access code of the registers' import tabs (three digits).
  QString SenhaImportacao;
  // What the start-up held or refused of the numeric settings, and the profile's identifiers
  // their kinds refuse (a CNPJ with wrong check digits, a unit line out of its format), for
  // the clerk.
  QStringList AvisosConfiguracao;

  // --- Session identity (written by the login) ---
  Periodo PeriodoFolha;
  QString IdUsuario;
  QString NomeUsuario;
  QString CPFUsuario;
  QString NivelUsuario;

  // --- Shell flags ---
  bool LoginEfetuado = false;
  bool MenuLiberado = false;
  bool AcessosAlterados = false;

  // --- Report request and report look ---
  int TipoRelatorio = 0;
  QString TituloRelatorio;
  QString TextoSQLRelatorio;
  QString CorFaixa1, CorFaixa2;
  QString CorSubFaixa1, CorSubFaixa2;
  QString CorCabecalhoColunas;
  bool AlternaCorFaixa = false;
  bool AlternaCorSubFaixa = false;
  // Money: whole cents (zero when the typed text is not an amount).
  Dinheiro FaixaSalarialInicial, FaixaSalarialFinal;
  int PaginaRelatorioImportacao = 0, TotalPaginasRelatorioImportacao = 0;

  // --- Payroll request ---
  QString ModoFolha;
  bool AtualizacaoAutomatica = false;
  bool FolhaAberta = false;

  // --- Lookup results ---
  std::array<QString, 7> RegistroSelecionado;
  QString CodEvento, NomeEvento;
  QString TipoEvento, AutomaticoEvento;
  QString CodBaseFixa;
  QString CodBanco, NomeBanco;
  QString CodCargo, NomeCargo;
  QString CodCentro, NomeCentro;
  QString CodFuncao;
  QString CodLocacao, NomeLocacao;
  QString CodGrupoServidores, NomeGrupoServidores;
  QString CodSecretaria, NomeSecretaria;
  QString CodPCCS, NomePCCS;
  QString CodVinculo, NomeVinculo;
  QString CodEscolaridade;
  QString CodGrupoCentros, NomeGrupoCentros;
  QString CodGrupoCentrosPesquisa;
  QString CodSituacao, NomeSituacao;
  QString CodServidor, NomeServidor;
  QString CodCategoriaTipo, CodCategoriaCodigo;
  bool ConvenioEscolhido = false;
  QString CodConvenio;
  QString CodTipoComprovante, NomeTipoComprovante;
  TLoteSelecionado LoteSelecionado;

  // --- Lookup parameters ---
  QString CPFProcuraPrincipal, IdServidorProcuraPrincipal;
  QString IdGrupoMembros;

  // --- Entry dialog of the employee register ---
  // The value is money; the quantity (hours, days, a percentage) is not, and stays a real
  // number as typed.
  double QuantidadeLancamento = 0;
  Dinheiro ValorLancamento;
  int PrazoLancamento = 0, PrazoTotalLancamento = 0;
  QString AutomaticaLancamento;

  // --- Bank and return files ---
  int BancoRemessa = 0;
  QString ArquivoRemessa;
  int SequencialRegistro = 0;
  QString TextoSQLRemessa;
  int PercentualSEFIP = 0;

  // --- Register scratch ---
  bool CamposObrigatoriosOK = false;
  QString TextoSQL;

  // --- Read, never written ---
  int IndiceCompetenciaHolerite = 0;
  bool ReiniciaPaginaRelatorio = false;
};

extern TGlobais Global;

struct TPerfilCliente;
// The profile's keys of identifiers (the body's CNPJ, CEP, telephone, IBGE code, the
// responsible's CPF), each read by the kind of the register column it stands for and kept as
// that register keeps it; one its kind refuses is kept as written and named in
// ProblemasDoPerfil. The unit list (ListaOrgaos) is read by UnidadeAutonoma.
struct ChavePerfilIdentificador {
  QString chave;
  QString tabela, coluna;
  QString TPerfilCliente::*perfil;
  QString TGlobais::*global;
};
const QVector<ChavePerfilIdentificador>& ChavesIdentificadorasDoPerfil();

// Start-up of the settings: reads clientes.ini and the installation profile from the
// current directory and fills the defaults. Runs once, before any window exists.
void InitializeGlobals();
// The same for the installation in `pastaSistema`, wherever the process was started: what a
// program given an installation folder runs, so that the folder's clientes.ini and perfis.ini
// apply (PastaSistema becomes the folder's absolute path).
void InitializeGlobals(const QString& pastaSistema);

// Back to the state before InitializeGlobals (for tests).
void ReiniciaGlobais();

// Whether a folder names a whole path on a server, of Linux or Windows (from the root, from a
// drive letter, or a share "\\\\maquina\\pasta"): the folder of the network mode's database.
bool CaminhoCompletoNoServidor(const QString& pasta);

// Fixed installation-wide values.
inline constexpr int kChaveSenha = 7;
inline const char kTituloSistema[] = "Tavor Folha de Pagamento - 2019";
inline const char kTituloAplicacao[] = "Tavor Folha de Pagamento";
// Default access code of the registers' import tabs.
inline const char kSenhaImportacao[] = "357";

#include "app/nucleo/uGlobalRotinas.h"
