#!/usr/bin/env python3
"""Fails when a declared table is written other than through the checked writer.

Every row a person or a file supplies enters through entrada::Gravador (app/entrada/Gravador.cpp),
which checks each value by its column's declaration and each row it names. This check reads every
.cpp and .h below the given folder, finds each statement that writes a table (INSERT INTO, UPDATE
... SET, UPDATE OR INSERT, MERGE) in the code's string literals, and names each one that writes a
table the declaration has (app/naturezas/Colunas.cpp), or a table the code chooses at run time,
anywhere but in the writer and in the list of writers of computed rows (--lista: "file|table|why",
"*" for a table chosen at run time), each with its reason. An entry of the list that no longer
writes is named too, so that the list stays the truth.

Exit status 0 when the writer and the listed writers are the only ones, 1 otherwise.
"""

import argparse
import re
import sys
from pathlib import Path

from lista_com_razoes import le_lista

PORTA = "app/entrada/Gravador.cpp"
DECLARACAO = "app/naturezas/Colunas.cpp"
TABELA_DECLARADA = re.compile(r'\b(?:base|atualizacao)\(\s*"(\w+)"')
LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')
# The table a statement writes: a name, "%1" (chosen at run time), or nothing before the
# literal ends (the name is added to it).
ESCRITA = re.compile(
    r"\b(?:INSERT\s+INTO|UPDATE\s+OR\s+INSERT\s+INTO|MERGE\s+INTO)\s+(\w+|%\d+|$)"
    r"|(?<!ON )\bUPDATE\s+(\w+|%\d+|$)(?=\s+SET\b|\s*$)"
)


def declaradas(raiz):
    texto = (raiz / DECLARACAO).read_text(encoding="utf-8", errors="replace")
    return {t.upper() for t in TABELA_DECLARADA.findall(texto)}


def escritas(raiz, tabelas):
    """(file, table, line number, text) of every write of a declared or run-time table."""
    for arquivo in sorted(raiz.rglob("*")):
        if arquivo.suffix not in (".cpp", ".h"):
            continue
        relativo = arquivo.relative_to(raiz).as_posix()
        texto = arquivo.read_text(encoding="utf-8", errors="replace")
        for n, linha in enumerate(texto.splitlines(), 1):
            if linha.strip().startswith("//"):
                continue
            for literal in LITERAL.finditer(linha):
                for m in ESCRITA.finditer(literal.group(0)[1:-1]):
                    alvo = (m.group(1) if m.group(1) is not None else m.group(2)).upper()
                    if not alvo or alvo.startswith("%"):
                        alvo = "*"
                    elif alvo not in tabelas:
                        continue  # another database's table, or no table of this schema
                    yield relativo, alvo, n, linha.strip()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--fontes", required=True, help="the src/ folder")
    p.add_argument("--lista", help="the writers of computed rows, each with its reason")
    a = p.parse_args()
    raiz = Path(a.fontes)
    lista = le_lista(a.lista, "table", lambda arquivo, tabela: (arquivo, tabela.upper()))
    erros = []
    usadas = set()
    for relativo, alvo, n, linha in escritas(raiz, declaradas(raiz)):
        if relativo == PORTA:
            continue
        if (relativo, alvo) in lista:
            usadas.add((relativo, alvo))
            continue
        erros.append(f"{relativo}:{n}: writes {alvo} outside entrada::Gravador: {linha}")
    for chave in sorted(set(lista) - usadas):
        erros.append(f"listed writer that writes no more: {chave[0]} ({chave[1]})")
    for e in erros:
        print(e)
    if erros:
        print(f"{len(erros)} writes outside the writer and its list")
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
