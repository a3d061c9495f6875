@echo off
setlocal
"%ZERTAVIEWER_ROOT%\BIN\zgxcvtr.exe" "%~1" "%~2"
exit /b %ERRORLEVEL%
