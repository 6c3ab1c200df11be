"""The lists the layer checks read: one "file|what|why" line each, the reason required."""

import sys
from pathlib import Path


def le_lista(caminho, oque="what", chave=lambda arquivo, oque: (arquivo, oque), meio=()):
    """{chave(file, what): why} of the list at `caminho` (empty without one); a line without its
    reason stops the check, naming it. With `meio` (the names of more fields between "what" and
    "why"), each value is (those fields..., why)."""
    lista = {}
    if not caminho:
        return lista
    forma = "|".join(["file", oque, *meio, "why"])
    for n, linha in enumerate(Path(caminho).read_text(encoding="utf-8").splitlines(), 1):
        linha = linha.strip()
        if not linha or linha.startswith("#"):
            continue
        partes = [p.strip() for p in linha.split("|")]
        if len(partes) != 3 + len(meio) or not partes[-1]:
            sys.exit(f"{caminho}:{n}: expected '{forma}', with a reason: {linha}")
        lista[chave(partes[0], partes[1])] = tuple(partes[2:]) if meio else partes[2]
    return lista
