"""Datasets of sections on more than one machine, with Dask.

    import kestrel.dask
    from distributed import Client
    client = Client("tcp://scheduler:8786")      # or a LocalCluster
    points = kestrel.dask.sections(designations, points=100)     # dask array (n, 2N - 1, 2)
    kestrel.dask.to_zarr(designations, "all.zarr", points=100)   # names, points, properties

Each block of sections is computed by the module on a worker of the current client (each
worker imports kestrel itself, so it must be installed there), with the keywords of
kestrel.section. The sections are the single-process module's, section for section.
"""

from __future__ import annotations

from collections.abc import Iterable, Sequence
from typing import Any

import numpy as np

import kestrel

#: Sections a block holds unless `block=` says otherwise: large enough that a task costs
#: little beside its sections, small enough to spread a dataset over many workers.
BLOCK = 2000

#: The property columns of a store, in the JSON file's names.
PROPERTY_COLUMNS = (
    "thickness_ratio", "thickness_position", "max_camber", "camber_position",
    "leading_edge_radius", "trailing_edge_thickness", "trailing_edge_angle_degrees", "area", "chord",
)


def _blocks(count: int, block: int) -> list[tuple[int, int]]:
    if block < 1:
        raise ValueError(f"block must be at least 1, not {block}")
    return [(start, min(start + block, count)) for start in range(0, count, block)]


def _outline_points(designations: Sequence[str], options: dict[str, Any]) -> int:
    """The points of every outline, from the first section (refusing bad keywords at once)."""
    return len(kestrel.section(designations[0], **options).coordinates)


def _stacked(designations: Sequence[str], options: dict[str, Any]) -> np.ndarray:
    found = kestrel.sections(list(designations), **options)
    return np.stack([s.coordinates for s in found])


def sections(designations: Iterable[str], *, block: int = BLOCK, **options: Any):
    """A dask array (sections x points x 2) of the outlines in the Selig file's order, each
    block of `block` sections computed on a worker; the keywords are kestrel.section's."""
    import dask
    import dask.array as da

    names = list(designations)
    if not names:
        raise ValueError("no designation was given")
    spans = _blocks(len(names), block)
    points = _outline_points(names, options)
    parts = [
        da.from_delayed(dask.delayed(_stacked, pure=True)(names[a:b], options),
                        shape=(b - a, points, 2), dtype=np.float64)
        for a, b in spans
    ]
    return da.concatenate(parts, axis=0)


def _write_block(path: str, start: int, designations: Sequence[str],
                 options: dict[str, Any]) -> int:
    """Computes one block and writes it into its own rows of the store: the blocks are whole
    chunks, so no two workers ever write the same chunk."""
    import zarr

    found = kestrel.sections(list(designations), **options)
    group = zarr.open_group(path, mode="r+")
    stop = start + len(found)
    group["points"][start:stop] = np.stack([s.coordinates for s in found])
    group["name"][start:stop] = [s.name for s in found]
    # Each section's properties are measured once, not once a column.
    measured = [s.properties for s in found]
    for column in PROPERTY_COLUMNS:
        group["properties"][column][start:stop] = [p[column] for p in measured]
    return len(found)


def to_zarr(designations: Iterable[str], path: str, *, block: int = BLOCK,
            **options: Any) -> int:
    """Writes the sections into one Zarr store at `path` in parallel on the current client's
    workers: `points` (sections x points x 2), `designation`, `name`, and each measured property
    under `properties/`. The keywords are kestrel.section's; returns the number of sections."""
    import dask
    import zarr

    names = list(designations)
    if not names:
        raise ValueError("no designation was given")
    count = len(names)
    spans = _blocks(count, block)
    points = _outline_points(names, options)
    group = zarr.open_group(path, mode="w")
    group.create_dataset("points", shape=(count, points, 2), chunks=(block, points, 2),
                         dtype="f8")
    group.create_dataset("designation", data=np.array(names, dtype=object),
                         chunks=(block,), dtype=str)
    group.create_dataset("name", shape=(count,), chunks=(block,), dtype=str)
    properties = group.create_group("properties")
    for column in PROPERTY_COLUMNS:
        properties.create_dataset(column, shape=(count,), chunks=(block,), dtype="f8")
    group.attrs.update({key: value for key, value in options.items()
                        if isinstance(value, (int, float, str, bool))})
    tasks = [dask.delayed(_write_block)(path, a, names[a:b], options)
             for a, b in spans]
    return sum(dask.compute(*tasks))
