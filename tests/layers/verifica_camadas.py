#!/usr/bin/env python3
"""Fails when a source file includes a header of a library its own target does not link.

Reads the CMake files of the given folders (add_library, add_executable, target_sources,
target_link_libraries), gives every .cpp and .h below them to its target, and checks each
`#include` that names a file below the include root. A target may include its own headers,
those of the targets it links and, through those, of the targets they link PUBLIC or
INTERFACE; a PRIVATE link does not pass further up. A quoted include not below the include
root is looked for beside the including file, as the compiler does. Qt and system headers are
not below the include root and are ignored. Anything the script cannot place is an error
rather than a silent pass, so that a new folder or an unusual CMake line is noticed.

Exit status 0 when every include is allowed, 1 otherwise.
"""

import argparse
import re
import sys
from pathlib import Path

FONTES = (".cpp", ".h")
COMANDO = re.compile(r"\b(add_library|add_executable|target_sources|target_link_libraries)\s*\(([^)]*)\)",
                     re.IGNORECASE)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
OPCOES_ALVO = {"STATIC", "SHARED", "MODULE", "OBJECT", "INTERFACE", "EXCLUDE_FROM_ALL", "WIN32",
               "MACOSX_BUNDLE"}
VISIBILIDADES = {"PUBLIC", "PRIVATE", "INTERFACE"}


class Erro(Exception):
    pass


def sem_comentarios(texto):
    return "\n".join(linha.split("#", 1)[0] for linha in texto.splitlines())


class Projeto:
    def __init__(self, raiz):
        self.raiz = raiz
        self.dono = {}        # source file (relative to raiz) -> target
        self.pastas = {}      # folder -> targets with sources there
        self.ligacoes = {}    # target -> [(linked target name, visibility)]

    def le_cmake(self, arquivo):
        pasta = arquivo.parent
        for comando, argumentos in COMANDO.findall(sem_comentarios(arquivo.read_text(encoding="utf-8"))):
            comando = comando.lower()
            palavras = argumentos.split()
            if not palavras:
                continue
            alvo, resto = palavras[0], palavras[1:]
            if comando == "target_link_libraries":
                visibilidade = "PUBLIC"  # the plain signature passes its links on
                for palavra in resto:
                    if palavra in VISIBILIDADES:
                        visibilidade = palavra
                    else:
                        self.ligacoes.setdefault(alvo, []).append((palavra, visibilidade))
                continue
            if "IMPORTED" in resto or "ALIAS" in resto:
                continue
            self.ligacoes.setdefault(alvo, [])
            for palavra in resto:
                if palavra in OPCOES_ALVO or palavra in VISIBILIDADES:
                    continue
                if "$" in palavra:
                    raise Erro(f"{self.relativo(arquivo)}: cannot read the source '{palavra}' of {alvo}")
                fonte = (pasta / palavra).resolve()
                if fonte.suffix not in FONTES:
                    continue
                if not fonte.is_file():
                    raise Erro(f"{self.relativo(arquivo)}: {alvo} lists {palavra}, which does not exist")
                chave = self.relativo(fonte)
                if chave in self.dono and self.dono[chave] != alvo:
                    raise Erro(f"{chave} belongs to both {self.dono[chave]} and {alvo}")
                self.dono[chave] = alvo
                self.pastas.setdefault(fonte.parent, set()).add(alvo)

    def relativo(self, caminho):
        return caminho.resolve().relative_to(self.raiz).as_posix()

    def alvo_de(self, arquivo):
        """The target of a source file; a header belongs to its .cpp's target, else to the one
        target with sources in its folder."""
        chave = self.relativo(arquivo)
        if chave in self.dono:
            return self.dono[chave]
        if arquivo.suffix == ".h":
            par = self.relativo(arquivo.with_suffix(".cpp"))
            if par in self.dono:
                return self.dono[par]
            alvos = self.pastas.get(arquivo.resolve().parent, set())
            if len(alvos) == 1:
                return next(iter(alvos))
            if alvos:
                raise Erro(f"{chave}: header-only, and its folder holds {', '.join(sorted(alvos))}")
        raise Erro(f"{chave} belongs to no target")

    def permitidos(self, alvo):
        """The target itself, what it links, and what those pass on (PUBLIC/INTERFACE)."""
        resultado = {alvo}
        pendentes = [nome for nome, _ in self.ligacoes.get(alvo, []) if nome in self.ligacoes]
        while pendentes:
            nome = pendentes.pop()
            if nome in resultado:
                continue
            resultado.add(nome)
            pendentes.extend(outro for outro, vis in self.ligacoes[nome]
                             if vis != "PRIVATE" and outro in self.ligacoes)
        return resultado


def le_excecoes(caminho):
    excecoes = set()
    if caminho is None:
        return excecoes
    for numero, linha in enumerate(caminho.read_text(encoding="utf-8").splitlines(), 1):
        linha = linha.split("#", 1)[0].strip()
        if not linha:
            continue
        partes = linha.split()
        if len(partes) != 2:
            raise Erro(f"{caminho}:{numero}: expected 'including-file included-header'")
        excecoes.add(tuple(partes))
    return excecoes


def verifica(raiz, raiz_inclusao, pastas, excecoes):
    projeto = Projeto(raiz)
    for pasta in pastas:
        for cmake in sorted((raiz / pasta).rglob("CMakeLists.txt")):
            projeto.le_cmake(cmake)
    violacoes, usadas = [], set()
    for pasta in pastas:
        for arquivo in sorted((raiz / pasta).rglob("*")):
            if arquivo.suffix not in FONTES or not arquivo.is_file():
                continue
            alvo = projeto.alvo_de(arquivo)
            permitidos = projeto.permitidos(alvo)
            for delimitador, incluido in INCLUDE.findall(arquivo.read_text(encoding="utf-8", errors="replace")):
                cabecalho = raiz / raiz_inclusao / incluido
                if not cabecalho.is_file() and delimitador == '"' and (arquivo.parent / incluido).is_file():
                    cabecalho = arquivo.parent / incluido  # beside the including file, where "" looks first
                if not cabecalho.is_file():
                    if delimitador == '"':
                        raise Erro(f"{projeto.relativo(arquivo)}: \"{incluido}\" is not below {raiz_inclusao}/")
                    continue  # a Qt or system header
                dono = projeto.alvo_de(cabecalho)
                if dono in permitidos:
                    continue
                par = (projeto.relativo(arquivo), incluido)
                if par in excecoes:
                    usadas.add(par)
                    continue
                violacoes.append(f"{par[0]} ({alvo}) includes {incluido} ({dono}), "
                                 f"which {alvo} does not link")
    for par in sorted(excecoes - usadas):
        violacoes.append(f"exception no longer needed, remove it: {par[0]} {par[1]}")
    return violacoes


def main():
    argumentos = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    argumentos.add_argument("--raiz", type=Path, required=True, help="the project's root folder")
    argumentos.add_argument("--inclusao", default="src", help="include root, relative to --raiz")
    argumentos.add_argument("--pasta", action="append", required=True,
                            help="folder to check, relative to --raiz (repeatable)")
    argumentos.add_argument("--excecoes", type=Path,
                            help="file of allowed 'including-file included-header' pairs")
    opcoes = argumentos.parse_args()
    try:
        violacoes = verifica(opcoes.raiz.resolve(), opcoes.inclusao, opcoes.pasta, le_excecoes(opcoes.excecoes))
    except Erro as erro:
        print(f"error: {erro}")
        return 2
    for violacao in violacoes:
        print(violacao)
    if violacoes:
        print(f"{len(violacoes)} include(s) cross a missing link")
        return 1
    print("every include follows a link")
    return 0


if __name__ == "__main__":
    sys.exit(main())
