#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class IniWindows;

// The installation data of one installation code: the body's identity, its autonomous
// units, its servers and the periods offered at login. Kept as data beside clientes.ini
// (perfis.ini, one section "perfil_<codigo>" per code), never in the program.
struct TPerfilCliente {
  QString OrgaoIdEmpresa, OrgaoCNPJ, OrgaoCodigoUA, OrgaoNome;
  QString OrgaoEndereco, OrgaoBairro, OrgaoCEP, OrgaoCidade, OrgaoUF, OrgaoTelefone, OrgaoEmail;
  QString OrgaoCodigoIBGE, OrgaoResponsavel, OrgaoResponsavelCPF;
  QString NomeFundoPrevidencia;
  QString BancoRemoto;
  QString ServidorBanco;  // empty: the clientes.ini key ipnome
  QString SeparadorServidor = QStringLiteral(":");
  bool MesDe30Dias = true;
  bool DecimoAniversarioPadrao = false;
  bool NSAAutomatico = false;
  QString CodigoEmpresaHolerite = QStringLiteral("000000000");
  QStringList ListaOrgaos;
  QStringList ListaCompetencias;
  QStringList ListaAnos;
  int EventoConsignadoBB = 750;
  int EventoConsignadoCaixa = 550;
  int EventoConsignadoBradesco = 850;
  int EventoConsignadoBradescoFinanciamento = 860;
  int EventoConsignadoBMG = 870;
  int EventoConsignadoBV = 880;
};

QString SecaoPerfil(int codigo);

// The profile of `codigo` in the profiles file, if it has one. Its numeric keys are read
// within their ranges (LeitorConfiguracao), the warnings going to `avisos` and naming
// `caminho`.
std::optional<TPerfilCliente> LePerfilCliente(const IniWindows& perfis, int codigo,
                                              const QString& caminho = QStringLiteral("perfis.ini"),
                                              QStringList* avisos = nullptr);

// Writes the profile's section (replacing the values of its keys).
void GravaPerfilCliente(IniWindows& perfis, int codigo, const TPerfilCliente& perfil);

inline const char kArquivoPerfis[] = "perfis.ini";
