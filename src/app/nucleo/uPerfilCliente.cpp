#include "app/nucleo/uPerfilCliente.h"

#include <type_traits>

#include "app/nucleo/uConfiguracoesNumericas.h"
#include "app/nucleo/uIniWindows.h"

namespace {

// Lists are numbered keys from 1 (ListaCompetencias1, ListaCompetencias2, ...), read up
// to the first one missing, so that each entry may hold any text.
QStringList lerLista(const IniWindows& ini, const QString& secao, const QString& chave) {
  QStringList r;
  for (int i = 1; ini.temChave(secao, chave + QString::number(i)); ++i)
    r.append(ini.lerTexto(secao, chave + QString::number(i)));
  return r;
}

void gravarLista(IniWindows& ini, const QString& secao, const QString& chave,
                 const QStringList& lista) {
  for (int i = 0; i < lista.size(); ++i)
    ini.escrever(secao, chave + QString::number(i + 1), lista[i]);
}

}  // namespace

QString SecaoPerfil(int codigo) {
  return QStringLiteral("perfil_%1").arg(codigo);
}

namespace {

// Every key of a profile with its field, in the file's order: reading and writing both walk
// this one list. f(key, field) gets a QString&, bool&, int& or QStringList&.
template <class Perfil, class F>
void ParaCadaChave(Perfil& p, F&& f) {
  f("OrgaoIdEmpresa", p.OrgaoIdEmpresa);
  f("OrgaoCNPJ", p.OrgaoCNPJ);
  f("OrgaoCodigoUA", p.OrgaoCodigoUA);
  f("OrgaoNome", p.OrgaoNome);
  f("OrgaoEndereco", p.OrgaoEndereco);
  f("OrgaoBairro", p.OrgaoBairro);
  f("OrgaoCEP", p.OrgaoCEP);
  f("OrgaoCidade", p.OrgaoCidade);
  f("OrgaoUF", p.OrgaoUF);
  f("OrgaoTelefone", p.OrgaoTelefone);
  f("OrgaoEmail", p.OrgaoEmail);
  f("OrgaoCodigoIBGE", p.OrgaoCodigoIBGE);
  f("OrgaoResponsavel", p.OrgaoResponsavel);
  f("OrgaoResponsavelCPF", p.OrgaoResponsavelCPF);
  f("NomeFundoPrevidencia", p.NomeFundoPrevidencia);
  f("BancoRemoto", p.BancoRemoto);
  f("ServidorBanco", p.ServidorBanco);
  f("SeparadorServidor", p.SeparadorServidor);
  f("MesDe30Dias", p.MesDe30Dias);
  f("DecimoAniversarioPadrao", p.DecimoAniversarioPadrao);
  f("NSAAutomatico", p.NSAAutomatico);
  f("CodigoEmpresaHolerite", p.CodigoEmpresaHolerite);
  f("ListaOrgaos", p.ListaOrgaos);
  f("ListaCompetencias", p.ListaCompetencias);
  f("ListaAnos", p.ListaAnos);
  f("EventoConsignadoBB", p.EventoConsignadoBB);
  f("EventoConsignadoCaixa", p.EventoConsignadoCaixa);
  f("EventoConsignadoBradesco", p.EventoConsignadoBradesco);
  f("EventoConsignadoBradescoFinanciamento", p.EventoConsignadoBradescoFinanciamento);
  f("EventoConsignadoBMG", p.EventoConsignadoBMG);
  f("EventoConsignadoBV", p.EventoConsignadoBV);
}

}  // namespace

std::optional<TPerfilCliente> LePerfilCliente(const IniWindows& ini, int codigo,
                                              const QString& caminho, QStringList* avisos) {
  const QString s = SecaoPerfil(codigo);
  if (!ini.temSecao(s)) return std::nullopt;
  const LeitorConfiguracao numeros(ini, caminho, avisos);
  TPerfilCliente p;
  ParaCadaChave(p, [&](const char* c, auto& campo) {
    const QString chave = QString::fromLatin1(c);
    using T = std::remove_reference_t<decltype(campo)>;
    if constexpr (std::is_same_v<T, QString>)
      campo = ini.lerTexto(s, chave, campo);
    else if constexpr (std::is_same_v<T, bool>)
      campo = numeros.logico(s, chave, campo);
    else if constexpr (std::is_same_v<T, int>)
      campo = numeros.inteiro(s, chave, campo);
    else
      campo = lerLista(ini, s, chave);
  });
  return p;
}

void GravaPerfilCliente(IniWindows& ini, int codigo, const TPerfilCliente& p) {
  const QString s = SecaoPerfil(codigo);
  ParaCadaChave(p, [&](const char* c, const auto& campo) {
    const QString chave = QString::fromLatin1(c);
    using T = std::remove_cvref_t<decltype(campo)>;
    if constexpr (std::is_same_v<T, QString>)
      ini.escrever(s, chave, campo);
    else if constexpr (std::is_same_v<T, QStringList>)
      gravarLista(ini, s, chave, campo);
    else
      ini.escrever(s, chave, QString::number(int(campo)));
  });
}
