#include "app/nucleo/uPerfilCliente.h"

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

std::optional<TPerfilCliente> LePerfilCliente(const IniWindows& ini, int codigo) {
  const QString s = SecaoPerfil(codigo);
  if (!ini.temSecao(s)) return std::nullopt;
  TPerfilCliente p;
  auto texto = [&](const char* chave, QString& campo) {
    campo = ini.lerTexto(s, QString::fromLatin1(chave), campo);
  };
  auto logico = [&](const char* chave, bool& campo) {
    campo = ini.lerLogico(s, QString::fromLatin1(chave), campo);
  };
  auto inteiro = [&](const char* chave, int& campo) {
    campo = ini.lerInteiro(s, QString::fromLatin1(chave), campo);
  };
  texto("OrgaoIdEmpresa", p.OrgaoIdEmpresa);
  texto("OrgaoCNPJ", p.OrgaoCNPJ);
  texto("OrgaoCodigoUA", p.OrgaoCodigoUA);
  texto("OrgaoNome", p.OrgaoNome);
  texto("OrgaoEndereco", p.OrgaoEndereco);
  texto("OrgaoBairro", p.OrgaoBairro);
  texto("OrgaoCEP", p.OrgaoCEP);
  texto("OrgaoCidade", p.OrgaoCidade);
  texto("OrgaoUF", p.OrgaoUF);
  texto("OrgaoTelefone", p.OrgaoTelefone);
  texto("OrgaoEmail", p.OrgaoEmail);
  texto("OrgaoCodigoIBGE", p.OrgaoCodigoIBGE);
  texto("OrgaoResponsavel", p.OrgaoResponsavel);
  texto("OrgaoResponsavelCPF", p.OrgaoResponsavelCPF);
  texto("NomeFundoPrevidencia", p.NomeFundoPrevidencia);
  texto("BancoRemoto", p.BancoRemoto);
  texto("ServidorBanco", p.ServidorBanco);
  texto("SeparadorServidor", p.SeparadorServidor);
  logico("MesDe30Dias", p.MesDe30Dias);
  logico("DecimoAniversarioPadrao", p.DecimoAniversarioPadrao);
  logico("NSAAutomatico", p.NSAAutomatico);
  texto("CodigoEmpresaHolerite", p.CodigoEmpresaHolerite);
  p.ListaOrgaos = lerLista(ini, s, QStringLiteral("ListaOrgaos"));
  p.ListaCompetencias = lerLista(ini, s, QStringLiteral("ListaCompetencias"));
  p.ListaAnos = lerLista(ini, s, QStringLiteral("ListaAnos"));
  inteiro("EventoConsignadoBB", p.EventoConsignadoBB);
  inteiro("EventoConsignadoCaixa", p.EventoConsignadoCaixa);
  inteiro("EventoConsignadoBradesco", p.EventoConsignadoBradesco);
  inteiro("EventoConsignadoBradescoFinanciamento", p.EventoConsignadoBradescoFinanciamento);
  inteiro("EventoConsignadoBMG", p.EventoConsignadoBMG);
  inteiro("EventoConsignadoBV", p.EventoConsignadoBV);
  return p;
}

void GravaPerfilCliente(IniWindows& ini, int codigo, const TPerfilCliente& p) {
  const QString s = SecaoPerfil(codigo);
  auto texto = [&](const char* chave, const QString& v) {
    ini.escrever(s, QString::fromLatin1(chave), v);
  };
  auto numero = [&](const char* chave, int v) { texto(chave, QString::number(v)); };
  texto("OrgaoIdEmpresa", p.OrgaoIdEmpresa);
  texto("OrgaoCNPJ", p.OrgaoCNPJ);
  texto("OrgaoCodigoUA", p.OrgaoCodigoUA);
  texto("OrgaoNome", p.OrgaoNome);
  texto("OrgaoEndereco", p.OrgaoEndereco);
  texto("OrgaoBairro", p.OrgaoBairro);
  texto("OrgaoCEP", p.OrgaoCEP);
  texto("OrgaoCidade", p.OrgaoCidade);
  texto("OrgaoUF", p.OrgaoUF);
  texto("OrgaoTelefone", p.OrgaoTelefone);
  texto("OrgaoEmail", p.OrgaoEmail);
  texto("OrgaoCodigoIBGE", p.OrgaoCodigoIBGE);
  texto("OrgaoResponsavel", p.OrgaoResponsavel);
  texto("OrgaoResponsavelCPF", p.OrgaoResponsavelCPF);
  texto("NomeFundoPrevidencia", p.NomeFundoPrevidencia);
  texto("BancoRemoto", p.BancoRemoto);
  texto("ServidorBanco", p.ServidorBanco);
  texto("SeparadorServidor", p.SeparadorServidor);
  numero("MesDe30Dias", p.MesDe30Dias);
  numero("DecimoAniversarioPadrao", p.DecimoAniversarioPadrao);
  numero("NSAAutomatico", p.NSAAutomatico);
  texto("CodigoEmpresaHolerite", p.CodigoEmpresaHolerite);
  gravarLista(ini, s, QStringLiteral("ListaOrgaos"), p.ListaOrgaos);
  gravarLista(ini, s, QStringLiteral("ListaCompetencias"), p.ListaCompetencias);
  gravarLista(ini, s, QStringLiteral("ListaAnos"), p.ListaAnos);
  numero("EventoConsignadoBB", p.EventoConsignadoBB);
  numero("EventoConsignadoCaixa", p.EventoConsignadoCaixa);
  numero("EventoConsignadoBradesco", p.EventoConsignadoBradesco);
  numero("EventoConsignadoBradescoFinanciamento", p.EventoConsignadoBradescoFinanciamento);
  numero("EventoConsignadoBMG", p.EventoConsignadoBMG);
  numero("EventoConsignadoBV", p.EventoConsignadoBV);
}
