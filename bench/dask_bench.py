"""What a section costs on a Dask LocalCluster of worker processes against the single-process
module: COUNT sections (100,000 unless given) into a Zarr store with kestrel.dask.to_zarr, then
read back and compared with kestrel.sections in this process.

    PYTHONPATH=build/python /usr/bin/python3 bench/dask_bench.py [COUNT] [WORKERS]
"""

import shutil
import sys
import tempfile
import time

import numpy as np
import zarr
from distributed import Client, LocalCluster

import kestrel
import kestrel.dask

def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000
    workers = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    grid = [f"{m}{p}{t:02d}" for m in range(10) for p in range(1, 10) for t in range(1, 100)]
    designations = [grid[i % len(grid)] for i in range(count)]
    options = {"points": 80}

    start = time.perf_counter()
    alone = kestrel.sections(designations, **options)
    single = time.perf_counter() - start
    points = np.stack([s.coordinates for s in alone])

    folder = tempfile.mkdtemp()
    try:
        with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                          dashboard_address=None) as cluster, Client(cluster):
            start = time.perf_counter()
            kestrel.dask.to_zarr(designations, folder + "/all.zarr", **options)
            distributed_time = time.perf_counter() - start
        stored = zarr.open_group(folder + "/all.zarr", mode="r")
        equal = np.array_equal(stored["points"][:], points) and \
            list(stored["name"][:]) == [s.name for s in alone]
    finally:
        shutil.rmtree(folder)

    print(f"{count} sections at 80 points per surface")
    print(f"single process (kestrel.sections): {single:.2f} s, {1e6 * single / count:.1f} us a section")
    print(f"{workers} worker processes into Zarr: {distributed_time:.2f} s, "
          f"{1e6 * distributed_time / count:.1f} us a section")
    print("the store equals the single-process result" if equal else "THE STORE DIFFERS")
    sys.exit(0 if equal else 1)


# The workers are processes that import this file again: only the main one runs it.
if __name__ == "__main__":
    main()
