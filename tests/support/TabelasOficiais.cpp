#include "support/TabelasOficiais.h"

#include "app/dados/Conexao.h"

using regras::Faixa;
using regras::FaixaIrrf;
using regras::FaixaSalarioFamilia;
using regras::Taxa;

namespace {

// "1.751,81" as money, "7,5" as a rate: the tables read as they are published.
Dinheiro R(const char16_t* texto) {
  return *Dinheiro::deTexto(QStringView(texto));
}
Taxa P(const char16_t* texto) {
  return Taxa::emCentesimos(R(texto).centavos());
}

const char16_t* const kSemLimite = u"999.999.999,99";

regras::VersaoInss InssAliquotaUnica(const QString& id, QDate data, const char16_t* faixa1,
                                     const char16_t* faixa2, const char16_t* teto) {
  regras::VersaoInss v;
  v.id = id;
  v.data = data;
  const Dinheiro f1 = R(faixa1), f2 = R(faixa2);
  v.faixas = {Faixa{R(u"0,00"), f1, P(u"8")}, Faixa{f1 + Dinheiro::deCentavos(1), f2, P(u"9")},
              Faixa{f2 + Dinheiro::deCentavos(1), R(teto), P(u"11")},
              Faixa{f2 + Dinheiro::deCentavos(1), R(teto), P(u"11")}};
  v.teto = regras::TetoInss(R(teto), P(u"11"));
  v.patronal = P(u"20");
  v.rat = P(u"2");
  v.fap = Taxa::deDecimal({100000000, -8});
  return v;
}

// The income tax as published since 2015: an exempt band, then 7,5 %, 15 %, 22,5 % and
// 27,5 % with the upper limits 2.826,65, 3.751,05 and 4.664,68 (the lower limits one cent
// above); only the exemption and the amounts to deduct have changed.
regras::VersaoIrrf IrrfOficial(const QString& id, QDate data, const char16_t* isencao,
                               const std::array<const char16_t*, 4>& deduzir) {
  regras::VersaoIrrf v;
  v.id = id;
  v.data = data;
  const Dinheiro finais[] = {R(isencao), R(u"2.826,65"), R(u"3.751,05"), R(u"4.664,68"),
                             R(kSemLimite)};
  const Taxa aliquotas[] = {P(u"0"), P(u"7,5"), P(u"15"), P(u"22,5"), P(u"27,5")};
  for (std::size_t k = 0; k < v.faixas.size(); ++k)
    v.faixas[k] = FaixaIrrf{k == 0 ? Dinheiro() : finais[k - 1] + Dinheiro::deCentavos(1),
                            finais[k], aliquotas[k], k == 0 ? Dinheiro() : R(deduzir[k - 1])};
  v.deducaoDependente = R(u"189,59");
  return v;
}

}  // namespace

regras::VersaoInss Inss2019() {
  return InssAliquotaUnica(QStringLiteral("0001"), QDate(2019, 1, 1), u"1.751,81", u"2.919,72",
                           u"5.839,45");
}

regras::VersaoInss Inss2020() {
  return InssAliquotaUnica(QStringLiteral("0002"), QDate(2020, 1, 1), u"1.830,29", u"3.050,52",
                           u"6.101,06");
}

regras::VersaoInss Inss2020Progressiva() {
  regras::VersaoInss v = Inss2020();
  v.id = QStringLiteral("0003");
  v.data = QDate(2020, 3, 1);
  v.faixas = {Faixa{R(u"0,00"), R(u"1.045,00"), P(u"7,5")},
              Faixa{R(u"1.045,01"), R(u"2.089,60"), P(u"9")},
              Faixa{R(u"2.089,61"), R(u"3.134,40"), P(u"12")},
              Faixa{R(u"3.134,41"), R(u"6.101,06"), P(u"14")}};
  v.teto = R(u"854,15");
  return v;
}

namespace {

// The progressive INSS as published since 2020: four bands, each starting one cent above the
// end of the one before.
regras::VersaoInss InssProgressiva(const QString& id, QDate data,
                                   const std::array<const char16_t*, 4>& finais) {
  regras::VersaoInss v = Inss2020Progressiva();
  v.id = id;
  v.data = data;
  const Taxa aliquotas[] = {P(u"7,5"), P(u"9"), P(u"12"), P(u"14")};
  for (std::size_t k = 0; k < v.faixas.size(); ++k)
    v.faixas[k] = Faixa{k == 0 ? Dinheiro() : R(finais[k - 1]) + Dinheiro::deCentavos(1),
                        R(finais[k]), aliquotas[k]};
  v.teto = regras::TetoInss(R(finais[3]), aliquotas[3]);
  return v;
}

}  // namespace

regras::VersaoInss Inss2023() {
  return InssProgressiva(QStringLiteral("0004"), QDate(2023, 1, 1),
                         {u"1.302,00", u"2.571,29", u"3.856,94", u"7.507,49"});
}

regras::VersaoInss Inss2023Maio() {
  return InssProgressiva(QStringLiteral("0005"), QDate(2023, 5, 1),
                         {u"1.320,00", u"2.571,29", u"3.856,94", u"7.507,49"});
}

regras::VersaoIrrf Irrf2015() {
  return IrrfOficial(QStringLiteral("0001"), QDate(2015, 4, 1), u"1.903,98",
                     {u"142,80", u"354,80", u"636,13", u"869,36"});
}

regras::VersaoIrrf Irrf2024() {
  return IrrfOficial(QStringLiteral("0002"), QDate(2024, 2, 1), u"2.259,20",
                     {u"169,44", u"381,44", u"662,77", u"896,00"});
}

regras::VersaoIrrf Irrf2023() {
  return IrrfOficial(QStringLiteral("0003"), QDate(2023, 5, 1), u"2.112,00",
                     {u"158,40", u"370,40", u"651,73", u"884,96"});
}

regras::VersaoSalarioFamilia SalarioFamilia2019() {
  regras::VersaoSalarioFamilia v;
  v.id = QStringLiteral("0001");
  v.data = QDate(2019, 1, 1);
  v.faixas[0] = FaixaSalarioFamilia{R(u"0,00"), R(u"907,77"), R(u"46,54")};
  v.salarioVigente = R(u"998,00");
  return v;
}

regras::VersaoSalarioFamilia SalarioFamilia2020() {
  regras::VersaoSalarioFamilia v;
  v.id = QStringLiteral("0001");
  v.data = QDate(2020, 1, 1);
  v.faixas[0] = FaixaSalarioFamilia{R(u"0,00"), R(u"1.425,56"), R(u"48,62")};
  v.salarioVigente = R(u"1.039,00");
  return v;
}

regras::VersaoSalarioFamilia SalarioFamilia2023() {
  regras::VersaoSalarioFamilia v;
  v.id = QStringLiteral("0002");
  v.data = QDate(2023, 1, 1);
  v.faixas[0] = FaixaSalarioFamilia{R(u"0,00"), R(u"1.754,18"), R(u"59,82")};
  v.salarioVigente = R(u"1.302,00");
  return v;
}

regras::VersaoSalarioFamilia SalarioFamilia2015() {
  regras::VersaoSalarioFamilia v;
  v.id = QStringLiteral("0003");
  v.data = QDate(2015, 1, 1);
  v.faixas[0] = FaixaSalarioFamilia{R(u"0,00"), R(u"725,02"), R(u"37,18")};
  v.faixas[1] = FaixaSalarioFamilia{R(u"725,03"), R(u"1.089,72"), R(u"26,20")};
  v.salarioVigente = R(u"788,00");
  return v;
}

regras::VersaoRpps Rpps2020() {
  regras::VersaoRpps v;
  v.id = QStringLiteral("0001");
  v.data = QDate(2020, 3, 1);
  v.faixas[0] = Faixa{R(u"0,00"), R(kSemLimite), P(u"14")};
  v.patronal = P(u"28");
  return v;
}

regras::VersaoRpps Rpps2023() {
  const regras::VersaoInss inss = Inss2023Maio();
  regras::VersaoRpps v;
  v.id = QStringLiteral("0002");
  v.data = inss.data;
  v.faixas = inss.faixas;
  v.patronal = P(u"28");
  return v;
}

template <regras::Tabela T>
void InsereVersao(bd::Conexao& con, const regras::Versao<T>& v) {
  const QHash<QString, bd::Valor> valores = regras::ValoresDaVersao<T>(v);
  const QStringList colunas = regras::Colunas(T);
  bd::Parametros p;
  for (const QString& c : colunas)
    p(c, valores.value(c));
  con.executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
                   .arg(regras::NomeTabela(T), colunas.join(QStringLiteral(", ")),
                        colunas.join(QStringLiteral(", :"))),
               p);
}

template void InsereVersao<regras::Tabela::Irrf>(bd::Conexao&, const regras::VersaoIrrf&);
template void InsereVersao<regras::Tabela::Inss>(bd::Conexao&, const regras::VersaoInss&);
template void InsereVersao<regras::Tabela::Rpps>(bd::Conexao&, const regras::VersaoRpps&);
template void InsereVersao<regras::Tabela::SalarioFamiliaInss>(bd::Conexao&,
                                                               const regras::VersaoSalarioFamilia&);
template void InsereVersao<regras::Tabela::SalarioFamiliaRpps>(bd::Conexao&,
                                                               const regras::VersaoSalarioFamilia&);

void InsereTabelasOficiais(bd::Conexao& con) {
  using regras::Tabela;
  for (const regras::VersaoInss& v : {Inss2019(), Inss2020(), Inss2020Progressiva()})
    InsereVersao<Tabela::Inss>(con, v);
  for (const regras::VersaoIrrf& v : {Irrf2015(), Irrf2024()})
    InsereVersao<Tabela::Irrf>(con, v);
  InsereVersao<Tabela::Rpps>(con, Rpps2020());
  InsereVersao<Tabela::SalarioFamiliaInss>(con, SalarioFamilia2020());
  InsereVersao<Tabela::SalarioFamiliaRpps>(con, SalarioFamilia2020());
}
