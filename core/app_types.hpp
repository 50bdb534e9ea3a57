#pragma once

// Enumerations shared by the app state and its users (stored and compared as integers).
enum class ContentsPlayType { Main = 1, Test = 2 };
enum class VideoType { Title = 1, Book = 2, None = 3 };

// Request ids of the start-up service requests.
enum class wwwAction { verCheck = 1, bookList = 2 };

// App ids at the app service.
enum class appID_Android { MAIN = 3225, TEST = 2206 };
enum class appID_Ios { MAIN = 2202, TEST = 2207 };
