#!/usr/bin/env python3
"""Fails when the system's code takes a path by its letters where the system takes it otherwise.

Qt's absolutePath() and absoluteFilePath() (of QFileInfo and QDir) and QDir::cleanPath take
"x/.." away by the letters of a path; where x is a link, the system's ".." is the folder above
the link's target, another folder. A folder a work writes into, or a message names, is taken
from caminho::NoSistema or caminho::PastaNoSistema (src/app/dados/CaminhoNoSistema.h), which
resolve a ".." as the system does. This check reads every .cpp and .h below the given folder
and names each line, anywhere but there, that calls one of them, unless the list (--lista:
"file|what|why") names it with its reason. An entry of the list that no longer matches is named
too.

Exit status 0 when none is left, 1 otherwise.
"""

import argparse
import re
import sys
from pathlib import Path

from lista_com_razoes import le_lista
from verifica_porta_arquivo import sem_comentario, sem_literais

LUGAR = {"app/dados/CaminhoNoSistema.cpp", "app/dados/CaminhoNoSistema.h"}

PELAS_LETRAS = [
    ("absolutePath", re.compile(r"\babsolutePath\s*\(")),
    ("absoluteFilePath", re.compile(r"\babsoluteFilePath\s*\(")),
    ("cleanPath", re.compile(r"\bcleanPath\s*\(")),
]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--fontes", required=True, help="the src/ folder")
    p.add_argument("--lista", help="the uses left on purpose, each with its reason")
    a = p.parse_args()
    raiz = Path(a.fontes)
    lista = le_lista(a.lista)
    erros = []
    usadas = set()
    for arquivo in sorted(raiz.rglob("*")):
        if arquivo.suffix not in (".cpp", ".h"):
            continue
        relativo = arquivo.relative_to(raiz).as_posix()
        if relativo in LUGAR:
            continue
        texto = arquivo.read_text(encoding="utf-8", errors="replace")
        for n, original in enumerate(texto.splitlines(), 1):
            linha = sem_literais(sem_comentario(original))
            for oque, padrao in PELAS_LETRAS:
                if not padrao.search(linha):
                    continue
                if (relativo, oque) in lista:
                    usadas.add((relativo, oque))
                    continue
                erros.append(f"{relativo}:{n}: {oque} takes the path by its letters (use "
                             f"caminho::NoSistema or caminho::PastaNoSistema): {original.strip()}")
    for chave in sorted(set(lista) - usadas):
        erros.append(f"listed use that is no more: {chave[0]} ({chave[1]})")
    for e in erros:
        print(e)
    if erros:
        print(f"{len(erros)} paths taken by their letters")
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
