"""Builds the Python module with the project's own CMake build: the extension kestrel._kestrel
is the CMake target kestrel_python, built for the interpreter that runs this script."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


class CMakeBuild(build_ext):
    """Configures the project, builds the module's target and copies it where setuptools
    packs it."""

    def build_extension(self, ext):
        build = Path(self.build_temp).resolve() / "cmake"
        jobs = os.environ.get("JOBS", str(os.cpu_count() or 1))
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                        f"-DPython3_EXECUTABLE={sys.executable}",
                        "-DKESTREL_BENCHMARKS=OFF"], check=True)
        missing = build / "missing-for-python.txt"
        if missing.exists():
            sys.exit("The Python module cannot be built: " + missing.read_text().strip())
        subprocess.run(["cmake", "--build", str(build), "--target", "kestrel_python",
                        "-j", jobs], check=True)
        built = next((build / "python" / "kestrel").glob("_kestrel*.so"))
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)
        # The CAD writers (a build with OpenCASCADE), loaded from the package's folder.
        cad = build / "python" / "kestrel" / "kestrel-cad.so"
        if cad.exists():
            shutil.copyfile(cad, target.parent / cad.name)


setup(
    package_dir={"": "python"},
    packages=["kestrel"],
    package_data={"kestrel": ["__init__.pyi", "py.typed"]},
    ext_modules=[Extension("kestrel._kestrel", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
)
