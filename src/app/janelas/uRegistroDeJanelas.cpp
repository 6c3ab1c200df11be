#include "app/janelas/uRegistroDeJanelas.h"

#include "app/janelas/uCabeNaTela.h"

#include <QDialog>
#include <QHash>
#include <stdexcept>

namespace {

struct Registro {
  QHash<QString, RegistroDeJanelas::FabricaJanela> janelas;
  QHash<QString, RegistroDeJanelas::FabricaListagem> listagens;
  QHash<QString, AberturaListagem> aberturas;
  QHash<QString, QPointer<QDialog>> instancias;
};

Registro& registro() {
  static Registro r;
  return r;
}

[[noreturn]] void semFabrica(const QString& nome) {
  throw std::logic_error(
      QStringLiteral("Janela não disponível nesta versão: %1").arg(nome).toStdString());
}

}  // namespace

void RegistroDeJanelas::registrar(const QString& nome, FabricaJanela fabrica) {
  registro().janelas.insert(nome, std::move(fabrica));
}

void RegistroDeJanelas::registrarListagem(const QString& nome, FabricaListagem fabrica,
                                          std::optional<AberturaListagem> abertura) {
  registro().listagens.insert(nome, std::move(fabrica));
  if (abertura)
    registro().aberturas.insert(nome, *abertura);
  else
    registro().aberturas.remove(nome);
}

bool RegistroDeJanelas::temJanela(const QString& nome) {
  return registro().janelas.contains(nome);
}

QStringList RegistroDeJanelas::janelas() {
  QStringList nomes = registro().janelas.keys();
  nomes.sort();
  return nomes;
}

bool RegistroDeJanelas::temListagem(const QString& nome) {
  return registro().listagens.contains(nome);
}

std::optional<AberturaListagem> RegistroDeJanelas::aberturaDaListagem(const QString& nome) {
  const auto it = registro().aberturas.constFind(nome);
  if (it == registro().aberturas.constEnd()) return std::nullopt;
  return *it;
}

QDialog* RegistroDeJanelas::criaJanela(const QString& nome, QWidget* dono) {
  const auto it = registro().janelas.constFind(nome);
  if (it == registro().janelas.constEnd()) semFabrica(nome);
  QDialog* janela = (*it)(dono);
  if (!janela) semFabrica(nome);
  CabeNaTela(janela);
  return janela;
}

std::unique_ptr<IFormularioListagem> RegistroDeJanelas::criaListagem(const QString& nome) {
  const auto it = registro().listagens.constFind(nome);
  if (it == registro().listagens.constEnd()) semFabrica(nome);
  auto formulario = (*it)();
  if (!formulario) semFabrica(nome);
  return formulario;
}

QPointer<QDialog>& RegistroDeJanelas::instancia(const QString& nome) {
  return registro().instancias[nome];
}

void RegistroDeJanelas::esquecerTudo() {
  Registro& r = registro();
  r.janelas.clear();
  r.listagens.clear();
  r.aberturas.clear();
  r.instancias.clear();
}

void RegistroDeJanelas::esquecer(const QString& nome) {
  registro().janelas.remove(nome);
}
