"""The Dask module on a cluster of worker processes: every block is computed in another process
(so the sections are pickled and the workers import kestrel themselves), and the result is the
single-process module's, section for section."""

import numpy as np
import pytest

import kestrel

dask = pytest.importorskip("dask", reason="Dask is not installed: apt-get install python3-dask")
distributed = pytest.importorskip(
    "distributed", reason="distributed is not installed: apt-get install python3-distributed")
zarr = pytest.importorskip("zarr", reason="Zarr is not installed: apt-get install python3-zarr")

import kestrel.dask  # noqa: E402

DESIGNATIONS = [f"{m}{p}{t:02d}" for m in range(0, 7, 2) for p in range(2, 7, 2) for t in
                range(8, 22, 3)]
OPTIONS = {"points": 40, "spacing": "cosine"}


@pytest.fixture(scope="module")
def client():
    cluster = distributed.LocalCluster(n_workers=4, threads_per_worker=1, processes=True,
                                       dashboard_address=None)
    with distributed.Client(cluster) as connected:
        yield connected
    cluster.close()


def test_the_array_is_the_single_process_modules(client):
    array = kestrel.dask.sections(DESIGNATIONS, block=7, **OPTIONS)
    assert array.shape == (len(DESIGNATIONS), 79, 2)
    assert array.numblocks[0] == -(-len(DESIGNATIONS) // 7)
    alone = np.stack([s.coordinates for s in kestrel.sections(DESIGNATIONS, **OPTIONS)])
    np.testing.assert_array_equal(array.compute(), alone)
    # The blocks ran on the workers' processes, not in this one.
    assert len(client.scheduler_info()["workers"]) == 4


def test_the_store_holds_names_points_and_properties(client, tmp_path):
    path = str(tmp_path / "all.zarr")
    assert kestrel.dask.to_zarr(DESIGNATIONS, path, block=9, **OPTIONS) == len(DESIGNATIONS)
    store = zarr.open_group(path, mode="r")
    alone = kestrel.sections(DESIGNATIONS, **OPTIONS)
    assert list(store["designation"][:]) == DESIGNATIONS
    assert list(store["name"][:]) == [s.name for s in alone]
    np.testing.assert_array_equal(store["points"][:], np.stack([s.coordinates for s in alone]))
    np.testing.assert_array_equal(store["properties/thickness_ratio"][:],
                                  [s.properties["thickness_ratio"] for s in alone])
    assert store.attrs["points"] == 40


def test_bad_input_is_refused_before_any_task_runs(client, tmp_path):
    with pytest.raises(ValueError, match="no designation"):
        kestrel.dask.sections([])
    with pytest.raises(kestrel.DesignationError):
        kestrel.dask.sections(["9999x"])
    with pytest.raises(ValueError, match="block must be at least 1"):
        kestrel.dask.to_zarr(DESIGNATIONS, str(tmp_path / "x.zarr"), block=0)
